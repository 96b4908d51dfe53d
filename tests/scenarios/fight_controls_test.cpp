/*
 * Plays whole sessions of the game and checks how input reaches a fight: when computer-controlled
 * fighters wake, what a press on a control sets off, and that a run can be repeated exactly. The
 * first two tests step a session directly and read the live objects. The others go through a
 * helper that feeds a replay script to a fresh session, quits it and hands back the trace text to
 * search. Preferences and command line options are set before each start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/key_names.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/character.hpp"
#include "game/characters/player.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "support/file_contents.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::AI;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;

// Consent answered and the tutorial seen, so Play leads straight to a fight.
void ReturningPlayer(test::GameSession& session) {
    session.Prefill([](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("Saw Tutorial", 1);
    });
}

// Polled from the first frame on, when neither manager need exist yet, so both lookups are tested
// before anything is read through them. A scene still loading or below the first arena's index
// does not count. The ai, player and right character are required because the caller dereferences
// them straight after the wait.
bool InAFight(test::GameSession& session) {
    const auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
    const auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
    return scene && gameplay && !scene->isLoading &&
           scene->currentSceneIndex >= Brawlmere::BuildIndex::kFirstArena && gameplay->ai &&
           gameplay->player && gameplay->rightCharacter;
}

TEST(FightControls, TheOpponentSleepsUntilThePlayersFirstAction) {
    test::GameSession session;
    ReturningPlayer(session);
    session.Configure([](Brawlmere::CommandLine& c) { c.play = true; });
    ASSERT_TRUE(session.Start(21));
    ASSERT_TRUE(session.RunUntil([&] { return InAFight(session); }));
    AI* ai = session.host().Locate<Brawlmere::ManagerGameplay>()->ai.get();
    Brawlmere::Character* opponent =
        session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter.get();
    // Four seconds is far beyond the half second after which the demo's fighters wake, so a
    // wake-up by timer would show here.
    session.Seconds(4.0);
    EXPECT_FALSE(ai->isAwake) << "nobody woke it";
    EXPECT_FALSE(opponent->isRagdoll) << "asleep, it stands posed";

    // The right arrow presses the right jump button: the player's first action.
    session.host().input.QueueKey(engine::Key::Right, true);
    // A frame runs between press and release, so the game sees the key held for one frame. Waking
    // is expected within these two frames, while the jump below gets up to three seconds to turn
    // the fighter into a ragdoll.
    session.Frames(1);
    session.host().input.QueueKey(engine::Key::Right, false);
    session.Frames(1);
    EXPECT_TRUE(ai->isAwake);
    ASSERT_TRUE(session.RunUntil(
        [&] {
            return session.host()
                .Locate<Brawlmere::ManagerGameplay>()
                ->player->character->isRagdoll;
        },
        3.0))
        << "the player's fighter jumped";
}

TEST(FightControls, InTheDemoBothFightersWakeAfterHalfASecond) {
    test::GameSession session;
    ReturningPlayer(session);
    ASSERT_TRUE(session.Start(22));
    // Without the play option the session stays in the demo. The AI is then taken from each
    // character's own game object, since both sides have one here.
    ASSERT_TRUE(session.RunUntil([&] {
        const auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
        return gameplay && gameplay->rightCharacter && gameplay->leftCharacter;
    }));
    auto* left = session.host()
                     .Locate<Brawlmere::ManagerGameplay>()
                     ->leftCharacter->gameObject()
                     .GetComponent<AI>();
    auto* right = session.host()
                      .Locate<Brawlmere::ManagerGameplay>()
                      ->rightCharacter->gameObject()
                      .GetComponent<AI>();
    ASSERT_TRUE(left && right);
    // The two waits bracket the half second, counted from the moment both characters exist: at 0.4
    // s both must still sleep, at 0.6 s both must be awake.
    session.Seconds(0.4);
    EXPECT_FALSE(left->isAwake);
    EXPECT_FALSE(right->isAwake);
    session.Seconds(0.2);
    EXPECT_TRUE(left->isAwake);
    EXPECT_TRUE(right->isAwake);
}

// One run with a replay script; returns its trace.
std::string TracedRun(const std::filesystem::path& script, uint32_t seed, bool autoplay,
                      int seconds, int* exitCode = nullptr) {
    // Declared before the session and so destroyed after it: the folder outlives the session that
    // writes its trace there.
    test::TempDirectory out;
    test::GameSession session;
    ReturningPlayer(session);
    session.TraceTo(out / "run.jsonl");
    session.Configure([&](Brawlmere::CommandLine& c) {
        c.play = true;
        c.autoplay = autoplay;
        c.input = script;
    });
    // EXPECT, not ASSERT, because a fatal assertion can only be used in a function returning void.
    EXPECT_TRUE(session.Start(seed));
    session.Seconds(seconds);
    // Quit comes before the read, so the text returned is that of a finished run, with its quit
    // event. The exit code goes only to callers that pass a pointer.
    const int code = session.Quit();
    if (exitCode) *exitCode = code;
    return test::ReadFile(out / "run.jsonl");
}

TEST(FightControls, TheSameSeedOptionsAndInputWriteTheSameTraceByteForByte) {
    test::TempDirectory dir;
    // Taps, a jump by key, a long flight with the joystick, a pause and the controls listed.
    test::WriteFile(dir / "input.jsonl",
                    "{\"frame\":90,\"list_ui\":true}\n"
                    "{\"frame\":100,\"tap\":\"Jump Left\"}\n"
                    "{\"frame\":200,\"x\":700,\"y\":300,\"down\":true}\n"
                    "{\"frame\":230,\"x\":5000,\"y\":-40,\"down\":true}\n"
                    "{\"frame\":330,\"x\":500,\"y\":500,\"down\":true}\n"
                    "{\"frame\":400,\"x\":500,\"y\":500,\"down\":false}\n"
                    "{\"frame\":430,\"key\":\"Escape\",\"down\":true}\n"
                    "{\"frame\":431,\"key\":\"Escape\",\"down\":false}\n"
                    "{\"frame\":440,\"list_ui\":true}\n");
    // Each call has its own session and folder, so the two runs share nothing but the script, the
    // seed and the options.
    const std::string first = TracedRun(dir / "input.jsonl", 9, false, 8);
    const std::string second = TracedRun(dir / "input.jsonl", 9, false, 8);
    EXPECT_EQ(first, second);
    // Equality alone would also hold for two empty traces. These searches prove that the tap, the
    // fight and the flight really took place.
    EXPECT_NE(first.find("\"event\":\"ui_clicked\",\"name\":\"Jump Left\""), std::string::npos);
    EXPECT_NE(first.find("\"event\":\"fight_started\""), std::string::npos);
    EXPECT_NE(first.find("\"event\":\"ragdoll\",\"character\":\"right\""), std::string::npos)
        << "the flight woke the opponent";

    // The computer playing for the player: whole fights, the same every time.
    test::WriteFile(dir / "none.jsonl", "");
    // The empty script leaves autoplay as the only source of actions, over 20 seconds instead of
    // 8.
    const std::string autoA = TracedRun(dir / "none.jsonl", 3, true, 20);
    const std::string autoB = TracedRun(dir / "none.jsonl", 3, true, 20);
    EXPECT_EQ(autoA, autoB);
    EXPECT_NE(autoA.find("\"event\":\"ragdoll\",\"character\":\"left\""), std::string::npos)
        << "the player's fighter acted by itself";
}

// A jump button hides itself as it is pressed; the same press must not also fire the weapon at
// the button's place, in a quick tap (press and release in one frame) or a slower one.
TEST(FightControls, ATapOnAJumpButtonJumpsWithoutShooting) {
    test::TempDirectory dir;
    // The first script taps the button by name in frame 70. The second presses at its place in the
    // window and lets go in frame 76, so the pointer stays down for six frames after the button
    // has hidden itself.
    for (const char* script : {"{\"frame\":70,\"tap\":\"Jump Right\"}\n",
                               "{\"frame\":70,\"x\":1165,\"y\":605,\"down\":true}\n"
                               "{\"frame\":76,\"x\":1165,\"y\":605,\"down\":false}\n"}) {
        test::WriteFile(dir / "input.jsonl", script);
        const std::string trace = TracedRun(dir / "input.jsonl", 7, false, 4);
        // The jump has to be found as well, otherwise a script that did nothing at all would pass
        // the check for no shot.
        EXPECT_NE(trace.find("\"event\":\"jump\",\"character\":\"left\""), std::string::npos)
            << script;
        EXPECT_EQ(trace.find("\"event\":\"shot\",\"character\":\"left\""), std::string::npos)
            << script;
    }
}

TEST(FightControls, ATapOnAControlThatIsNotThereStopsTheRunWithTheLine) {
    test::TempDirectory dir;
    test::WriteFile(dir / "input.jsonl",
                    "{\"frame\":30,\"list_ui\":true}\n{\"frame\":40,\"tap\":\"No Such Button\"}\n");
    // Capturing has to begin before the run and end after it, as the message is written while the
    // session plays.
    testing::internal::CaptureStderr();
    int code = 0;
    const std::string trace = TracedRun(dir / "input.jsonl", 5, false, 3, &code);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(stderrText.find("line 2: no active, interactable control named \"No Such Button\""),
              std::string::npos)
        << stderrText;
    EXPECT_NE(trace.find("\"event\":\"quit\""), std::string::npos) << "it quits the normal way";
}

}  // namespace
