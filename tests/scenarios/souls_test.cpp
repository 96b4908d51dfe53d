// Whole fights, headless: the souls a broken gem frees reach the winner and pay once each, also
// when the next arena comes or the game quits before they land, and the countdown to the next
// arena runs once.
#include <gtest/gtest.h>

#include <vector>

#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/soul.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::SaveDataBundle;
using Brawlmere::Soul;

class SoulsTest : public ::testing::Test {
protected:
    // Tracing is switched on before Start so that the file covers the run from its beginning.
    // ASSERT_TRUE needs a function that returns void, and a failure in here leaves only this
    // helper, not the test that called it.
    void StartFight(uint32_t seed, int souls, int difficulty) {
        test::PrefillReturningPlayer(session);
        session.TraceTo(out / "run.jsonl");
        ASSERT_TRUE(session.Start(seed));
        // After the start's one-time repair, which sets the difficulty to none.
        ASSERT_TRUE(test::PlayFirstFight(session, [&] {
            Brawlmere::SaveRecord::Of(session.host()).souls = souls;
            Brawlmere::SaveRecord::Of(session.host()).difficulty = difficulty;
        }));
    }
    bool WaitForFight() { return test::WaitForNextFight(session); }

    // Looked up at each call, so after a change of arena it gives the current fight's left
    // character. The manager and the character must both exist, as they do once StartFight has
    // succeeded.
    Character& player() {
        return *session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter;
    }
    Character& opponent() {
        return *session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter;
    }
    // The tests read Souls() right after this with no frame in between, so they rely on the souls
    // being created within the Damage call itself.
    static void BreakGem(Character& c) { c.VitalLimb()->Damage({1000.0f}); }
    std::vector<Soul*> Souls() { return session.host().FindObjectsOfType<Soul>(); }
    int PlayersSouls() { return Brawlmere::SaveRecord::Of(session.host()).souls; }
    // Reads the trace again at each call, while the game is still running, so the result holds the
    // events written up to now.
    std::vector<nlohmann::json> Events(const char* name) {
        return test::ReadTraceEvents(out / "run.jsonl", name);
    }

    // Declared before the session and so destroyed after it: the directory with the trace outlives
    // the game that writes there.
    test::TempDirectory out;
    test::GameSession session;
};

TEST_F(SoulsTest, AWonFightPaysEachFreedSoulOnceWhenItReachesThePlayersGem) {
    StartFight(21, 10, 1);
    BreakGem(opponent());
    const std::vector<Soul*> freed = Souls();
    ASSERT_GE(freed.size(), 1u);
    ASSERT_LE(freed.size(), 5u) << "1 to max_souls_reward";
    for (Soul* soul : freed) EXPECT_EQ(soul->characterWhoWon.get(), &player());
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena)
        << "nothing has arrived yet";

    // The souls are still asked through these pointers after they land, so a soul has to stay
    // alive at least until the last one has arrived.
    ASSERT_TRUE(session.RunUntil([&] {
        for (Soul* soul : freed)
            if (!soul->hasArrived()) return false;
        return true;
    }));
    EXPECT_EQ(PlayersSouls(), 10 + static_cast<int>(freed.size()));
    const auto paid = Events("souls");
    ASSERT_EQ(paid.size(), freed.size());
    // Each event carries the new total, not the amount paid. With three souls freed, the 10 at the
    // start gives 11, 12, 13; a soul paid twice or several paid in one step would break the row.
    for (size_t i = 0; i < paid.size(); ++i) EXPECT_EQ(paid[i]["value"], 11 + static_cast<int>(i));
    for (const auto& arrival : Events("soul_arrived")) EXPECT_EQ(arrival["character"], "left");
    EXPECT_EQ(Events("soul_arrived").size(), freed.size());
    const auto decided = Events("fight_decided");
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0]["winner"], "left");
}

TEST_F(SoulsTest, TheFirstArrivalStartsTheCountdownLaterOnesLeaveItAndTheNextArenaFollowsOnTime) {
    // With this seed the gem frees several souls.
    StartFight(7, 0, 1);
    BreakGem(opponent());
    const std::vector<Soul*> freed = Souls();
    ASSERT_GE(freed.size(), 2u) << "pick a seed that frees more than one soul";
    auto& gameplay = *session.host().Locate<Brawlmere::ManagerGameplay>();
    const float delay = gameplay.nextArenaDelay;
    // The first arrival sets this flag, so the measuring below starts with the countdown, while
    // other souls may still be in the air.
    ASSERT_TRUE(session.RunUntil([&] { return gameplay.isReadyForNextArena; }));

    // From here on, the countdown only falls; the game time it takes is the delay.
    double gameTime = 0.0;
    float lastTimer = gameplay.timer;
    size_t arrived = 0;
    // The second condition ends the loop one second past the delay, so a countdown that never runs
    // out fails at the isLoading check instead of hanging the test.
    while (!session.host().Locate<Brawlmere::ManagerScene>()->isLoading && gameTime < delay + 1.0) {
        session.Frames(1);
        gameTime += session.host().time.deltaTime;
        EXPECT_LE(gameplay.timer, lastTimer) << "an arrival restarted the countdown";
        lastTimer = gameplay.timer;
        // Counted afresh after each frame and kept outside the loop, so the check below sees the
        // state of the frame in which loading began.
        size_t now = 0;
        for (Soul* soul : freed) now += soul->hasArrived() ? 1 : 0;
        arrived = now;
    }
    EXPECT_EQ(arrived, freed.size()) << "every soul landed before the countdown ran out";
    ASSERT_TRUE(session.host().Locate<Brawlmere::ManagerScene>()->isLoading);
    const double frame = session.host().time.deltaTime;
    // Time passes in whole frames, so the countdown may overrun by up to one of them; the extra
    // 1e-3 allows for rounding in the sum.
    EXPECT_NEAR(gameTime, delay, frame + 1e-3) << "the next arena is asked for after the delay";
    ASSERT_TRUE(WaitForFight());
    // Several souls arrived, yet only the first may decide the fight.
    EXPECT_EQ(Events("fight_decided").size(), 1u);
}

TEST_F(SoulsTest, SoulsStillFlyingWhenTheNextArenaLoadsPayOnceAndNoneIsLost) {
    StartFight(21, 4, 1);
    BreakGem(opponent());
    // Only the number is kept, because the souls themselves are gone once the next arena is there.
    const size_t freed = Souls().size();
    ASSERT_GE(freed, 1u);
    // Away at once (the pause menu's continue, a development key): no soul has landed.
    session.host().Locate<Brawlmere::ManagerGameplay>()->LoadNextRandomUnlockedArena();
    ASSERT_TRUE(WaitForFight());
    EXPECT_TRUE(Souls().empty());
    EXPECT_EQ(PlayersSouls(), 4 + static_cast<int>(freed));
    EXPECT_EQ(Events("souls").size(), freed);
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena)
        << "the new fight is not decided by the old one's souls";
    // Time for a second payment to show itself, should a soul from the old arena still be at work.
    session.Seconds(3.0);
    EXPECT_EQ(PlayersSouls(), 4 + static_cast<int>(freed)) << "nothing is paid again";
}

// Quitting while souls fly: the record is written at the quit, before the souls go with the
// objects torn down after it; each pays then, once, on the side it was flying to.
TEST(QuitSouls, SoulsStillFlyingWhenThePlayerQuitsAreKeptOnceInTheSavedRecord) {
    struct Case {
        const char* name;
        bool playerLoses;
        int sign;  // what each soul does to the player's souls (difficulty 1)
    };
    // The same seed is played once to each side. With three souls freed, 8 becomes 11 after a win
    // and 5 after a loss.
    for (const Case& c : {Case{"won", false, +1}, Case{"lost", true, -1}}) {
        SCOPED_TRACE(c.name);
        test::TempDirectory out;
        test::GameSession session;
        test::PrefillReturningPlayer(session);
        session.TraceTo(out / "run.jsonl");
        ASSERT_TRUE(session.Start(21));
        ASSERT_TRUE(test::PlayFirstFight(session, [&] {
            // Eight is more than the five souls a loss can free, so the total stays above zero and
            // each soul taken remains visible in it.
            Brawlmere::SaveRecord::Of(session.host()).souls = 8;
            Brawlmere::SaveRecord::Of(session.host()).difficulty = 1;
        }));
        auto& gameplay = *session.host().Locate<Brawlmere::ManagerGameplay>();
        Character& loser = c.playerLoses ? *gameplay.leftCharacter : *gameplay.rightCharacter;
        loser.VitalLimb()->Damage({1000.0f});
        const auto freed = static_cast<int>(session.host().FindObjectsOfType<Soul>().size());
        ASSERT_GE(freed, 1);
        session.Frames(1);
        for (Soul* soul : session.host().FindObjectsOfType<Soul>())
            ASSERT_FALSE(soul->hasArrived()) << "pick a seed whose souls are still on their way";
        ASSERT_EQ(session.Quit(), 0);

        const int expected = 8 + c.sign * freed;
        // Read from the file after the quit, so this proves that payments made during the teardown
        // still reached the disk, not just the record in memory.
        EXPECT_EQ(engine::PreferenceStore(session.prefsFile()).GetInt("Souls"), expected);
        const auto paid = test::ReadTraceEvents(out / "run.jsonl", "souls");
        ASSERT_EQ(paid.size(), static_cast<size_t>(freed)) << "each soul pays once";
        EXPECT_EQ(paid.back()["value"], expected);
    }
}

// On difficulty 2 a single soul takes the whole total. Of the player's 7 souls, min(7, 5) = 5 fly;
// the first to land brings 7 down to 0 and the other four change nothing, so just one "souls"
// event is written.
TEST_F(SoulsTest, ALostFightOnTheHardestDifficultyTakesEverySoulOnce) {
    StartFight(8, 7, 2);
    BreakGem(player());

    const std::vector<Soul*> freed = Souls();
    EXPECT_EQ(freed.size(), 5u) << "min(souls, 5)";
    for (Soul* soul : freed) EXPECT_EQ(soul->characterWhoWon.get(), &opponent());
    // Waiting for the next load lets the countdown run out, which gives the later souls their
    // chance to pay as well.
    ASSERT_TRUE(session.RunUntil(
        [&] { return session.host().Locate<Brawlmere::ManagerScene>()->isLoading; }));
    EXPECT_EQ(PlayersSouls(), 0);
    EXPECT_EQ(Events("souls").size(), 1u) << "the first soul takes them all, the rest nothing";
    const auto decided = Events("fight_decided");
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0]["winner"], "right");
}

// With no souls, min(0, 5) = 0 are freed and no arrival can ever start the countdown. The break
// itself has to do it, which is why the flag is checked without running a frame.
TEST_F(SoulsTest, ALossWithNothingToLoseFreesNoSoulAndDecidesAtOnce) {
    StartFight(8, 0, 1);
    BreakGem(player());
    EXPECT_TRUE(Souls().empty());
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena);
    ASSERT_TRUE(session.RunUntil(
        [&] { return session.host().Locate<Brawlmere::ManagerScene>()->isLoading; }));
    EXPECT_EQ(PlayersSouls(), 0);
}

TEST(DemoSouls, SoulsOfADemoFightPayNothingEvenWhenPlayIsPressedBeforeTheyLand) {
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("Saw Tutorial", 1);
        s.SetInt("Souls", 3);
    });
    ASSERT_TRUE(session.Start(4));
    // The demo's right character must be in place before its limb is used below, and the scene
    // must have finished loading.
    ASSERT_TRUE(session.RunUntil([&] {
        auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
        return gameplay && gameplay->isDemo && gameplay->rightCharacter &&
               gameplay->rightCharacter->gems.size() == 1 &&
               !session.host().Locate<Brawlmere::ManagerScene>()->isLoading;
    }));
    session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
        {1000.0f});
    // Without a soul in flight the unchanged total at the end would prove nothing.
    ASSERT_FALSE(session.host().FindObjectsOfType<Soul>().empty());
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena)
        << "a demo fight ends at once";
    // No frame has run since the gem broke, so the souls are still flying when the demo gives way
    // to the real game.
    session.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
    ASSERT_TRUE(session.RunUntil([&] {
        auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
        return !scene->isLoading && !session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo &&
               scene->currentSceneIndex >= 4;
    }));
    // A second of real play, in which a leftover demo soul could still pay; the stored 3 must stay
    // 3.
    session.Seconds(1.0);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(session.host()).souls, 3);
}

}  // namespace
