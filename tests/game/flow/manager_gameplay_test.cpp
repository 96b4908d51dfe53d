/*
 * Runs a whole game session and checks how it passes between demo, tutorial, fights, sandbox and
 * customization. Begin prepares the preferences, starts the session and waits for an arena; a test
 * then calls ManagerGameplay and reads back flags, scene index, UI roots and stored settings.
 * Scene loads take many frames, so Settle has to run between a call that starts a load and a check
 * on the scene it leads to. Settings are seen in two places: session.store() is the state in
 * memory, StoreFile() what has reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::SaveDataBundle;

class GameplayTest : public ::testing::Test {
protected:
    // The consent answer is stored first, or startup would stop at the consent screen; fill runs
    // after it and can add to it or override it. A failed ASSERT leaves only this helper, so the
    // calling test would still go on.
    void Begin(const std::function<void(engine::PreferenceStore&)>& fill = {}) {
        session.Prefill([&](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            if (fill) fill(s);
        });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerGameplay>() != nullptr; }));
        Settle();
    }
    void Settle() {
        // Scene 2 is excluded because the session can be there with no load running, before the
        // first arena. The clearing of the veil is not waited for, so a fade from black may still
        // be under way on return.
        ASSERT_TRUE(session.RunUntil([&] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            return s && !s->isLoading && !s->isFadingToBlack && s->currentSceneIndex != 2;
        }));
    }
    ManagerGameplay& gameplay() { return *session.host().Locate<Brawlmere::ManagerGameplay>(); }
    int index() { return session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex; }
    nlohmann::json StoreFile() {
        std::ifstream in(session.prefsFile());
        return nlohmann::json::parse(in);
    }

    test::GameSession session;
};

TEST_F(GameplayTest, DemoStartsAtOnceWithTheSoulForcedAndPlayingRestoresIt) {
    // The player's 0 has to survive the demo: the record says true while the demo runs, the 0 is
    // kept under a second key, and StartPlaying puts it back.
    Begin([](engine::PreferenceStore& s) { s.SetInt("Opponent Has Soul", 0); });
    EXPECT_TRUE(gameplay().isDemo);
    EXPECT_GE(index(), 4);
    EXPECT_LT(index(), 10);
    EXPECT_TRUE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul);
    // The default of -1 tells a remembered 0 from a key that was never written.
    EXPECT_EQ(session.store().GetInt("Remembered Soul Setting", -1), 0);
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerUserInterface>()->uiDemo->activeSelf());

    gameplay().StartPlaying();
    EXPECT_FALSE(gameplay().isDemo);
    EXPECT_FALSE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul);
    EXPECT_TRUE(gameplay().isTutorial) << "a player who never saw the tutorial gets it";
    Settle();
    EXPECT_EQ(index(), 4) << "the tutorial fights in the first arena";
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerUserInterface>()->uiDemo->activeSelf());
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerUserInterface>()->uiGameplay->activeSelf());
}

TEST_F(GameplayTest, DecidedFightMovesOnAfterTheCountdownOfGameTime) {
    Begin();
    const int first = index();
    gameplay().isReadyForNextArena = true;
    session.host().time.timeScale = 0.5f;  // slow motion lengthens the countdown
    // At half speed 3.8 s of real time are 1.9 s of game time, and 0.4 s more make 2.1 s. The two
    // checks therefore enclose a countdown of about 2 s of game time; one that ran in real time
    // would be over long before the first check.
    session.Seconds(3.8);
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerScene>()->isLoading);
    session.Seconds(0.4);
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerScene>()->isLoading || index() != first);
    EXPECT_FALSE(gameplay().isReadyForNextArena);
    Settle();
    EXPECT_EQ(gameplay().timer, gameplay().nextArenaDelay)
        << "every preparation restarts the countdown";
    EXPECT_TRUE(gameplay().isDemo) << "the demo goes on with another demo arena";
}

TEST_F(GameplayTest, CountdownRestartsAfterACutShortFight) {
    Begin();
    gameplay().isReadyForNextArena = true;
    // One second uses up part of the countdown but does not end it, so the load below comes from
    // this test and not from the timer.
    session.Seconds(1.0);
    EXPECT_LT(gameplay().timer, gameplay().nextArenaDelay);
    session.host().Locate<Brawlmere::ManagerScene>()->LoadLevel(index() == 5 ? 6 : 5);
    Settle();
    EXPECT_FALSE(gameplay().isReadyForNextArena);
    EXPECT_EQ(gameplay().timer, gameplay().nextArenaDelay);
}

TEST_F(GameplayTest, SelectedArenaAndCustomization) {
    Begin([](engine::PreferenceStore& s) { s.SetInt("Saw Tutorial", 1); });
    gameplay().StartPlaying();
    EXPECT_FALSE(gameplay().isTutorial);
    Settle();
    EXPECT_EQ(index(), 4);
    gameplay().LoadCustomizationArena();
    Settle();
    EXPECT_EQ(index(), 3);
    EXPECT_NE(session.host().Find("Spawn Point"), nullptr);
}

TEST_F(GameplayTest, SandboxPreparationDoesNotFlushButFightsDo) {
    Begin([](engine::PreferenceStore& s) { s.SetInt("Saw Tutorial", 1); });
    gameplay().StartSandbox();
    EXPECT_EQ(session.store().GetInt("Tried New Sandbox"), 1);
    // Set in memory only, after StartSandbox and before its load has settled. The key can then
    // reach the file only through a flush made while the sandbox is prepared or later.
    session.store().SetInt("Marker", 7);
    Settle();
    EXPECT_TRUE(gameplay().IsSandbox);
    EXPECT_FALSE(StoreFile()["int"].contains("Marker"));

    gameplay().ExitSandbox();
    Settle();
    EXPECT_FALSE(gameplay().IsSandbox);
    EXPECT_EQ(StoreFile()["int"].value("Marker", 0), 7);
}

TEST_F(GameplayTest, SavesDuringTheDemoKeepThePlayersSoulSetting) {
    Begin([](engine::PreferenceStore& s) { s.SetInt("Opponent Has Soul", 0); });
    ASSERT_TRUE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul)
        << "the demo forces the soul";
    // Pausing writes the file while the record still holds the forced soul, so the saved value
    // must be the player's 0 and not the record's current one.
    session.host().ApplicationPause(true);
    EXPECT_EQ(StoreFile()["int"].value("Opponent Has Soul", -1), 0) << "saved on pause";
    session.host().ApplicationPause(false);
    EXPECT_TRUE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul)
        << "the demo goes on as it was";
    EXPECT_EQ(session.Quit(), 0);
    EXPECT_EQ(StoreFile()["int"].value("Opponent Has Soul", -1), 0) << "saved on quit";

    // Two more starts that end in the menu, then Play: the player's 0 is still in force.
    for (int start = 0; start < 2; ++start) {
        // Each start forces the soul anew and remembers what it found stored. A forced 1 that
        // leaked into the file would be taken for the player's own choice on the next start, which
        // a single run cannot show.
        ASSERT_TRUE(session.Start());
        Settle();
        EXPECT_EQ(session.Quit(), 0);
    }
    EXPECT_EQ(StoreFile()["int"].value("Opponent Has Soul", -1), 0);
    ASSERT_TRUE(session.Start());
    Settle();
    gameplay().StartPlaying();
    EXPECT_FALSE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul);
    EXPECT_EQ(session.Quit(), 0);
    EXPECT_EQ(StoreFile()["int"].value("Opponent Has Soul", -1), 0);
}

// Play pressed at any moment of a demo arena's load lands in the player's arena (the tutorial's
// first one), not in the arena the demo was loading.
TEST_F(GameplayTest, PlayDuringADemoLoadWins) {
    // Frames to wait after the demo's load has begun: 0 presses Play at once, and 19 to 21 go one
    // by one so that no change between them is stepped over. Each case gets its own session.
    for (int frame : {0, 1, 10, 19, 20, 21, 30}) {
        SCOPED_TRACE(frame);
        test::GameSession run;
        run.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        // The seed decides which arena the demo picks. If that were arena 4, the final check could
        // not tell the player's load from the demo's.
        ASSERT_TRUE(run.Start(1235));
        ASSERT_TRUE(run.RunUntil([&] {
            auto* s = run.host().Locate<Brawlmere::ManagerScene>();
            return s && !s->isLoading && s->currentSceneIndex >= 4;
        }));
        run.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena =
            true;  // the demo fight is decided
        ASSERT_TRUE(
            run.RunUntil([&] { return run.host().Locate<Brawlmere::ManagerScene>()->isLoading; }));
        const int demoArena = run.host().Locate<Brawlmere::ManagerScene>()->nextSceneIndex;
        ASSERT_NE(demoArena, 4)
            << "pick another seed: the demo's arena must differ from the player's";
        run.Frames(frame);
        ASSERT_TRUE(run.host().Locate<Brawlmere::ManagerGameplay>()->isDemo);
        run.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
        // Ruling out demoArena makes this wait fail if the demo's load wins, instead of accepting
        // the wrong arena as settled.
        ASSERT_TRUE(run.RunUntil([&] {
            auto* s = run.host().Locate<Brawlmere::ManagerScene>();
            return !s->isLoading && !s->isFadingToBlack && s->currentSceneIndex != demoArena;
        }));
        EXPECT_EQ(run.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex, 4);
        EXPECT_TRUE(run.host().Locate<Brawlmere::ManagerUserInterface>()->uiGameplay->activeSelf());
    }
}

}  // namespace
