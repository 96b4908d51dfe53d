/*
 * Plays the tutorial in the whole game, through the controls a player would tap. The tests cover
 * the greeting, declining, the exercises up to the fight, replays from the pause menu, quitting
 * midway and the trace. Two things run through them: while the tutorial lasts the limbs cannot
 * break and the opponent sleeps, and the soul setting it forces must never replace the player's
 * own. Steps are reached in order, so a test waits for one to show before it taps; steps without a
 * named constant are given by number.
 */
#include "game/screens/new_tutorial.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/host.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/file_contents.hpp"
#include "support/trace_lines.hpp"
#include "support/tutorial_session.hpp"
#include "support/ui_press.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::Limb;
using Brawlmere::ManagerContent;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::NewTutorial;
using Brawlmere::SaveDataBundle;

// Gives -1 when there is no scene manager, a value no arena's index should equal.
int SceneIndex(test::GameSession& session) {
    return session.host().Locate<Brawlmere::ManagerScene>()
               ? session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex
               : -1;
}

// The first entry of the list, whatever its id; its build index can be compared with SceneIndex.
int FirstArena(test::GameSession& session) {
    return session.host().Locate<ManagerContent>()->arenas[0]->buildIndex;
}

// An empty handle counts as not shown, so a screen that is gone can be asked about too.
bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeSelf();
}

bool PauseMenuOpen(test::GameSession& session) {
    return Shown(session.host().Locate<Brawlmere::ManagerUserInterface>()->uiPause);
}

// No character or no limbs gives false, so the check cannot pass for want of anything to look at.
// The comparison is exact because the health is set to these constants, not computed.
bool AllLimbsAt(const Character* c, float health) {
    if (!c || c->activeLimbs.empty()) return false;
    for (const Limb* limb : c->activeLimbs)
        if (limb->health != health) return false;
    return true;
}

class TutorialTest : public ::testing::Test {
protected:
    // A new player presses Play: the greeting comes up in the first arena.
    void StartNewPlayer(const std::function<void(engine::PreferenceStore&)>& fill = {},
                        uint32_t seed = 31) {
        // The store has to be filled and the play option set before the start, as both decide what
        // the game does first. The fixed seed makes a run repeatable.
        test::PrefillNewPlayer(session, fill);
        session.Configure([](Brawlmere::CommandLine& c) { c.play = true; });
        ASSERT_TRUE(session.Start(seed));
        ASSERT_TRUE(test::WaitForTutorialStep(session, 0));
    }
    // Looked up anew on every call: loading an arena builds new fighters, and a kept pointer would
    // be stale.
    Character* Opponent() {
        return session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter.get();
    }
    Character* Own() {
        return session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
    }
    // The pause control, then the pause menu's Tutorial.
    void ReplayFromThePauseMenu() {
        // The order matters: the menu's button can be tapped only once the menu is open. An assert
        // that fails here leaves only this helper, and the test goes on.
        ASSERT_TRUE(test::TapControl(session, "Pause"));
        ASSERT_TRUE(PauseMenuOpen(session));
        ASSERT_TRUE(test::TapControl(session, "ResetTutorial"));
    }

    test::GameSession session;
};

TEST_F(TutorialTest, ANewPlayersPlayGreetsInTheFirstArenaWithUnbreakableStillFighters) {
    StartNewPlayer();
    EXPECT_EQ(SceneIndex(session), FirstArena(session));
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial);
    // Set after the fighters were built in the same load, not before.
    EXPECT_TRUE(AllLimbsAt(Own(), NewTutorial::kUnbreakableHealth));
    // The opponent is covered as well, or the shooting exercise could end the fight before its
    // time.
    EXPECT_TRUE(AllLimbsAt(Opponent(), NewTutorial::kUnbreakableHealth));
    EXPECT_TRUE(Shown(test::Tutorial(session)->tapBlockScreen));
    EXPECT_TRUE(Shown(test::Tutorial(session)->tapBlockLeftSideOfScreen));
    EXPECT_TRUE(Shown(test::Tutorial(session)->tapBlockOverlay));
    // Under the greeting the arena takes no tap, the pause control does: the jump control is
    // no control one could press, and a press where it is drawn does nothing.
    EXPECT_FALSE(test::TapControl(session, "Jump Left"));
    engine::GameObject* jump = session.host().Find("Jump Left");
    ASSERT_TRUE(jump);
    // Taps the place on the screen, whatever lies there, where TapControl refuses a control that
    // is covered. The 30 frames give a jump time to show.
    test::TapWhereDrawn(session, *jump);
    session.Frames(30);
    EXPECT_FALSE(Own()->isRagdoll) << "the jump control lies under the tap block";
    ASSERT_TRUE(test::TapControl(session, "Pause"));
    EXPECT_TRUE(PauseMenuOpen(session));
}

TEST_F(TutorialTest, DecliningOnTheGreetingMarksItSeenAndLoadsThePlayersArena) {
    // The player's chosen arena, not the tutorial's.
    StartNewPlayer([](engine::PreferenceStore& s) { s.SetInt("Selected Battle Arena", 2); });
    // Find looks the arena up by its id, 2, while FirstArena takes the first of the list; the
    // assert below makes sure that they are different scenes.
    const int chosen = session.host().Locate<ManagerContent>()->arenas.Find(2)->buildIndex;
    ASSERT_NE(chosen, FirstArena(session));
    ASSERT_TRUE(test::TapControl(session, "Tutorial Decline"));
    EXPECT_TRUE(Brawlmere::SaveRecord::Of(session.host()).sawTutorial);
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial);
    ASSERT_TRUE(test::WaitForNextFight(session));
    EXPECT_EQ(SceneIndex(session), chosen);
    EXPECT_FALSE(test::Tutorial(session)->IsRunning());
    EXPECT_FALSE(Shown(test::Tutorial(session)->tutorialScreens[0]));
    // The unbreakable health must end with the tutorial, or the fight that follows could not be
    // won by damage.
    EXPECT_LT(Opponent()->activeLimbs.front()->health, NewTutorial::kUnbreakableHealth);
    // Later fights come and go as usual: a decided fight leads to the next arena.
    session.host().Locate<Brawlmere::ManagerGameplay>()->FightDecided(nullptr);
    // Would time out if the declined tutorial still held fights back.
    EXPECT_TRUE(test::WaitForNextFight(session));
}

TEST_F(TutorialTest, DecliningWithNoChoiceLoadsARandomUnlockedArena) {
    StartNewPlayer();
    ASSERT_TRUE(test::TapControl(session, "Tutorial Decline"));
    ASSERT_TRUE(test::WaitForNextFight(session));
    // Stays false when the scene is no arena at all, so that fails as a locked arena does.
    bool unlocked = false;
    for (const auto& arena : session.host().Locate<ManagerContent>()->arenas)
        if (arena->buildIndex == SceneIndex(session)) unlocked = arena->isUnlocked;
    EXPECT_TRUE(unlocked);
}

TEST_F(TutorialTest, NoLimbIsLostAndTheOpponentStaysStillUntilTheFightsScreenCloses) {
    StartNewPlayer();
    // Counted before the first shot, to compare after all the shooting.
    const size_t ownLimbs = Own()->activeLimbs.size();
    const size_t opponentLimbs = Opponent()->activeLimbs.size();
    Brawlmere::AI* ai = session.host().Locate<Brawlmere::ManagerGameplay>()->ai.get();
    ASSERT_TRUE(test::AgreeAndReachShooting(session));
    // The exercise: shoot the opponent until the tutorial sees the first damage.
    session.Frames(5);
    // The condition also does the work: each round taps the opponent's chest and runs 20 frames
    // for the shot, until the shooting step is no longer shown or 20 seconds are up.
    ASSERT_TRUE(session.RunUntil(
        [&] {
            if (!test::TutorialShows(session, NewTutorial::kShootingStep)) return true;
            test::TapScreen(session, test::ScreenPointOf(
                                         session, Opponent()->Part(BodyPart::Chest)->position()));
            session.Frames(20);
            return false;
        },
        20.0));
    // This flag tells the hit from the screen merely going away for another reason.
    EXPECT_TRUE(ai->hasBeenDamagedForTutorial);
    ASSERT_TRUE(test::WaitForTutorialStep(session, 3));
    ASSERT_TRUE(test::TapControl(session, "Tutorial Next"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, NewTutorial::kDroppingStep));
    session.Frames(10);
    EXPECT_FALSE(Own()->backArm->isAiming || Own()->backArm->isRecoiling)
        << "the tap on the button is not a shot";
    session.Frames(2);
    // The player stands on the left side, so the block over it has to be lifted before a tap can
    // reach the player's own figure.
    EXPECT_FALSE(Shown(test::Tutorial(session)->tapBlockLeftSideOfScreen));
    // The tap on the player's own chest is the exercise: it drops the weapon and moves the
    // tutorial on.
    test::TapScreen(session,
                    test::ScreenPointOf(session, Own()->Part(BodyPart::Chest)->position()));
    ASSERT_TRUE(test::WaitForTutorialStep(session, 5));
    EXPECT_TRUE(Own()->hasItems()) << "the first weapon is back for the fight";
    ASSERT_TRUE(test::TapControl(session, "Tutorial Next"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, NewTutorial::kAnyTapStep));
    session.Frames(2);
    // This step accepts any tap, a jump as well as a shot.
    ASSERT_TRUE(test::TapControl(session, "Jump Right"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, NewTutorial::kFightStep, 20.0));
    // Shots keep landing while the screen of the fight is up; nothing breaks, nothing wakes.
    session.Seconds(3.0);
    EXPECT_EQ(Own()->activeLimbs.size(), ownLimbs);
    EXPECT_EQ(Opponent()->activeLimbs.size(), opponentLimbs);
    // Read three seconds into the fight's screen: the opponent may wake only when the player
    // closes it.
    EXPECT_FALSE(ai->isAwake);
    EXPECT_TRUE(AllLimbsAt(Own(), NewTutorial::kUnbreakableHealth));

    // Closing the screen does it all at once: within a frame the opponent is awake, the limbs have
    // the fight's health and the block is gone.
    ASSERT_TRUE(test::TapControl(session, "Tutorial Next"));
    session.Frames(1);
    EXPECT_TRUE(ai->isAwake);
    EXPECT_TRUE(test::Tutorial(session)->aiHealthChangedToNormal);
    EXPECT_TRUE(AllLimbsAt(Opponent(), NewTutorial::kFightHealth));
    EXPECT_FALSE(Shown(test::Tutorial(session)->tapBlockScreen));
}

TEST_F(TutorialTest, TheOpponentIsHeldAsleepThoughThePlayerActs) {
    StartNewPlayer();
    Brawlmere::AI* ai = session.host().Locate<Brawlmere::ManagerGameplay>()->ai.get();
    // The tutorial has to put the opponent back to sleep in the frames that follow, not merely
    // avoid waking it.
    ai->WakeUp();  // anything that would wake it
    session.Frames(2);
    EXPECT_FALSE(ai->isAwake);
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerGameplay>()->isReadyForNextArena);
    // Elsewhere a decided fight leads to the next arena. Here four seconds must pass with the
    // greeting still up and the scene unchanged.
    session.host().Locate<Brawlmere::ManagerGameplay>()->FightDecided(nullptr);
    session.Seconds(4.0);
    EXPECT_TRUE(test::TutorialShows(session, 0)) << "no fight ends in the tutorial";
    EXPECT_EQ(SceneIndex(session), FirstArena(session));
}

// Agreeing, replaying from the pause menu, agreeing again, replaying, declining: the player's
// own soul setting comes back, not the tutorial's forced one.
TEST_F(TutorialTest, ThePlayersSoulSettingSurvivesReplaysAndComesBack) {
    struct Case {
        // Empty means the key was never written, which must end up the same as a stored 1.
        std::optional<int> stored;
        bool expected;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never set");
        // The stored value has to be in place before the start, so each case gets a session of its
        // own.
        test::GameSession run;
        test::PrefillNewPlayer(run, [&](engine::PreferenceStore& s) {
            if (c.stored) s.SetInt("Opponent Has Soul", *c.stored);
        });
        run.Configure([](Brawlmere::CommandLine& o) { o.play = true; });
        ASSERT_TRUE(run.Start(32));
        // The second agreement comes while the forced value is still in use. If it were remembered
        // then as the player's own, a stored 0 would come back as true; the other two cases could
        // not show that.
        for (int agreement = 0; agreement < 2; ++agreement) {
            ASSERT_TRUE(test::WaitForTutorialStep(run, 0));
            ASSERT_TRUE(test::TapControl(run, "Tutorial Accept"));
            EXPECT_TRUE(Brawlmere::SaveRecord::Of(run.host()).opponentHasSoul)
                << "forced for the tutorial";
            ASSERT_TRUE(test::WaitForTutorialStep(run, 1));
            ASSERT_TRUE(test::TapControl(run, "Pause"));
            ASSERT_TRUE(test::TapControl(run, "ResetTutorial"));
        }
        ASSERT_TRUE(test::WaitForTutorialStep(run, 0));
        ASSERT_TRUE(test::TapControl(run, "Tutorial Decline"));
        // Declining ends the tutorial, and with it the forced value.
        EXPECT_EQ(Brawlmere::SaveRecord::Of(run.host()).opponentHasSoul, c.expected);
    }
}

TEST_F(TutorialTest, QuittingInTheMiddleKeepsThePlayersSoulSettingInTheStore) {
    // 0 is the opposite of the forced value, so a leak into the store would show.
    StartNewPlayer([](engine::PreferenceStore& s) { s.SetInt("Opponent Has Soul", 0); });
    ASSERT_TRUE(test::TapControl(session, "Tutorial Accept"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, 1));
    // Makes sure the value is forced at the moment of quitting, or the check of the store would
    // prove nothing.
    ASSERT_TRUE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul);
    session.Quit();
    // Read afresh from disk after the quit. The default of -1 tells a key that is missing from a
    // stored 0.
    engine::PreferenceStore stored(session.prefsFile());
    EXPECT_EQ(stored.GetInt("Opponent Has Soul", -1), 0);
    EXPECT_EQ(stored.GetInt("Saw Tutorial", -1), 0);
}

// The customization screen's way back to the menu in the middle of the tutorial: the demo forces
// the soul too, and must not take the tutorial's forced value for the player's own.
TEST_F(TutorialTest, TheMenusDemoInTheMiddleKeepsThePlayersSoulSetting) {
    StartNewPlayer([](engine::PreferenceStore& s) { s.SetInt("Opponent Has Soul", 0); });
    ASSERT_TRUE(test::TapControl(session, "Tutorial Accept"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, 1));
    session.host().Locate<Brawlmere::ManagerGameplay>()->ReturnToMenu();
    ASSERT_TRUE(session.RunUntil(
        [&] { return session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo; }));
    // The demo being up does not mean the menu can be used yet; play starts only once it takes
    // touches.
    ASSERT_TRUE(session.RunUntil([&] { return test::TakesTouches(session); }));
    session.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
    // Two things forced the soul one after the other, the tutorial and then the demo; the 0 from
    // before both has to be back.
    EXPECT_FALSE(Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul);
    ASSERT_TRUE(test::WaitForTutorialStep(session, 0)) << "the tutorial starts again";
    EXPECT_EQ(SceneIndex(session), FirstArena(session));
}

TEST_F(TutorialTest, ThePauseMenusTutorialReplaysFromTheGreetingInTheFirstArena) {
    test::PrefillReturningPlayer(session);
    // Added to the returning player's values, so that the first fight is not in the tutorial's
    // arena and the replay has to change scenes.
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("Selected Battle Arena", 2); });
    ASSERT_TRUE(session.Start(33));
    ASSERT_TRUE(test::PlayFirstFight(session));
    ASSERT_TRUE(session.RunUntil([&] { return test::TakesTouches(session); }));
    ASSERT_NE(SceneIndex(session), FirstArena(session));
    ReplayFromThePauseMenu();
    // Cleared by the replay itself, before the greeting is up, so the next start would show the
    // tutorial again too.
    EXPECT_FALSE(Brawlmere::SaveRecord::Of(session.host()).sawTutorial);
    ASSERT_TRUE(test::WaitForTutorialStep(session, 0));
    EXPECT_EQ(SceneIndex(session), FirstArena(session));
    EXPECT_FALSE(PauseMenuOpen(session));
    // The replay was chosen in a paused game. With the time scale left at zero the greeting would
    // come up in a world that stands still.
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerTime>()->isPaused);
    EXPECT_GT(session.host().time.timeScale, 0.0f);

    // Replayed in the middle of the tutorial: the greeting again, in the same arena.
    ASSERT_TRUE(test::TapControl(session, "Tutorial Accept"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, 1));
    ReplayFromThePauseMenu();
    // Waits for the reloaded fight, since the scene index is the same before and after and cannot
    // tell that the arena has changed over.
    ASSERT_TRUE(test::WaitForNextFight(session));
    EXPECT_TRUE(test::TutorialShows(session, 0));
    // The step is checked besides its screen, as the screen could be shown while the counter still
    // stood at 1.
    EXPECT_EQ(test::Tutorial(session)->step, 0);
    EXPECT_EQ(SceneIndex(session), FirstArena(session));
    EXPECT_FALSE(PauseMenuOpen(session));
    EXPECT_GT(session.host().time.timeScale, 0.0f);
}

TEST_F(TutorialTest, StepsAndTheirEndAreTraced) {
    const std::filesystem::path trace = session.prefsFile().parent_path() / "trace.jsonl";
    // Set before the start, so that the first greeting is in the trace too.
    session.TraceTo(trace);
    StartNewPlayer();
    ASSERT_TRUE(test::TapControl(session, "Tutorial Accept"));
    ASSERT_TRUE(test::WaitForTutorialStep(session, 1));
    ReplayFromThePauseMenu();
    ASSERT_TRUE(test::WaitForTutorialStep(session, 0));
    ASSERT_TRUE(test::TapControl(session, "Tutorial Decline"));
    session.Frames(2);
    // Ends the game before the trace is read, so its last lines are written.
    session.Quit();
    std::vector<std::string> seen;
    // Only the tutorial's two events are kept, in the order they were written; a line of theirs
    // without its fields makes at() throw and the test fail.
    for (const auto& line : test::ReadTraceLines(trace)) {
        const std::string event = line.at("event").get<std::string>();
        if (event == "tutorial")
            seen.push_back("step " + std::to_string(line.at("step").get<int>()));
        if (event == "tutorial_ended")
            seen.push_back(std::string("ended ") +
                           (line.at("declined").get<bool>() ? "declined" : "done") + " at " +
                           std::to_string(line.at("step").get<int>()));
    }
    // The second step 0 is the replay. It leaves no end of its own behind: only the declining at
    // the greeting does, with the step it happened at.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"step 0", "step 1", "step 0", "ended declined at 0"}));
}

}  // namespace
