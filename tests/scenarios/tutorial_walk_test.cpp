// A new player's whole tutorial, played by an input script on a headless --play run and checked
// through its trace. The script is written by a first run that watches the game and acts as a
// player would (taps the screens' controls by name, taps the opponent and its own fighter); the
// run with the same seed and frame time then replays it exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/screens/new_tutorial.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"
#include "support/tutorial_session.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerGameplay;
using Brawlmere::NewTutorial;

constexpr uint32_t kSeed = 41;

// Acts on a live session and writes down what it did as input script lines.
class ScriptWriter {
public:
    explicit ScriptWriter(test::GameSession& session) : session_(session) {}

    bool Tap(const std::string& name) {
        // The next frame to run: with 120 frames counted, the tap is written down for frame 121.
        // It is read before the tap, which may itself move the session on.
        const int64_t frame = session_.host().time.frameCount + 1;
        // A control that could not be tapped leaves no line, so the script holds only taps that
        // took place.
        if (!test::TapControl(session_, name)) return false;
        lines_.push_back({{"frame", frame}, {"tap", name}});
        return true;
    }
    // A finger on the world point for one frame.
    void TapAt(engine::Vec2 world) {
        const engine::Vec2 p = test::ScreenPointOf(session_, world);
        // Rounded once, so the live tap and the script line use the same whole pixel.
        const float x = std::round(p.x);
        const float y = std::round(p.y);
        const float height = static_cast<float>(session_.host().screen.height);
        const int64_t frame = session_.host().time.frameCount + 1;
        // The script measures y from the opposite edge to the live tap: on a screen 1080 high, a
        // tap at y 300 is written as 780.
        lines_.push_back({{"frame", frame}, {"x", x}, {"y", height - y}, {"down", true}});
        lines_.push_back({{"frame", frame + 1}, {"x", x}, {"y", height - y}, {"down", false}});
        test::TapScreen(session_, {x, y});
    }
    void Save(const std::filesystem::path& file) const {
        std::ofstream out(file);
        for (const auto& line : lines_) out << line.dump() << "\n";
    }

private:
    // Borrowed, so the session must outlive the writer.
    test::GameSession& session_;
    std::vector<nlohmann::json> lines_;
};

Character* Opponent(test::GameSession& session) {
    // Needs a live ManagerGameplay, as the result of Locate is dereferenced at once. The character
    // itself may be null, which the fight loop below checks for.
    return session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter.get();
}
Character* Own(test::GameSession& session) {
    return session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
}

// Plays the whole tutorial; returns the frame a little after its end.
int64_t PlayTheTutorial(test::GameSession& session, ScriptWriter& script) {
    const auto next = [&](int step) {
        EXPECT_TRUE(test::WaitForTutorialStep(session, step, 30.0)) << "step " << step;
        EXPECT_TRUE(script.Tap("Tutorial Next")) << "step " << step;
    };
    EXPECT_TRUE(test::WaitForTutorialStep(session, 0));
    EXPECT_TRUE(script.Tap("Tutorial Accept"));
    next(1);
    // An exercise: tap the fighter's chest until the step is done.
    const auto exercise = [&](int step, Character* (*fighter)(test::GameSession&)) {
        EXPECT_TRUE(test::WaitForTutorialStep(session, step)) << "step " << step;
        session.Frames(5);
        // The condition does the playing: each check that finds the step still showing taps once
        // and runs 30 frames before the next check.
        EXPECT_TRUE(session.RunUntil(
            [&] {
                // Looked at before each tap, so that no further tap lands once the step is over.
                if (!test::TutorialShows(session, step)) return true;
                script.TapAt(fighter(session)->Part(BodyPart::Chest)->position());
                session.Frames(30);
                return false;
            },
            30.0))
            << "step " << step;
    };
    // The named steps fill the gaps between the numbered ones, so the walk passes through 0 to 12
    // without skipping any.
    exercise(NewTutorial::kShootingStep, Opponent);
    next(3);
    exercise(NewTutorial::kDroppingStep, Own);
    next(5);
    EXPECT_TRUE(test::WaitForTutorialStep(session, NewTutorial::kAnyTapStep));
    session.Frames(5);
    EXPECT_TRUE(script.Tap("Jump Right"));
    next(NewTutorial::kFightStep);
    // The real fight: shoot at the opponent's gem until it breaks.
    EXPECT_TRUE(session.RunUntil(
        [&] {
            // Looked up again on every round, as frames run in between; a missing opponent ends
            // the loop just as a defeated one does.
            Character* opponent = Opponent(session);
            if (!opponent || opponent->isDefeated) return true;
            // Without a gem there is no tap, but the frames below still run, so the loop keeps
            // moving.
            if (opponent->gem) script.TapAt(opponent->gem->position());
            session.Frames(12);
            return false;
        },
        90.0));
    for (int step = 8; step <= NewTutorial::kLastStep; ++step) next(step);
    EXPECT_TRUE(test::WaitForNextFight(session));
    // The returned frame lies past the next arena's load, so a replay of that length has the load
    // in its trace.
    session.Frames(10);
    return session.host().time.frameCount;
}

TEST(TutorialWalk, AScriptedNewPlayerWalksThroughAllThirteenStepsToAnOrdinaryFight) {
    test::TempDirectory files;
    const std::filesystem::path input = files.path() / "tutorial.jsonl";
    int64_t endFrame = 0;
    {
        test::GameSession probe;
        test::PrefillNewPlayer(probe);
        probe.Configure([](Brawlmere::CommandLine& c) { c.play = true; });
        ASSERT_TRUE(probe.Start(kSeed));
        ScriptWriter script(probe);
        endFrame = PlayTheTutorial(probe, script);
        // The helpers use EXPECT, which records a failure and carries on, so this is what stops a
        // broken walk from being saved and replayed.
        ASSERT_FALSE(::testing::Test::HasFailure());
        script.Save(input);
    }

    test::GameSession run;
    test::PrefillNewPlayer(run);
    const std::filesystem::path trace = files.path() / "trace.jsonl";
    run.TraceTo(trace);
    run.Configure([&](Brawlmere::CommandLine& c) {
        c.play = true;
        c.input = input;
    });
    ASSERT_TRUE(run.Start(kSeed));
    // The replay runs by frame count and waits for no condition, since the script's lines name
    // absolute frames.
    run.Frames(static_cast<int>(endFrame));
    EXPECT_FALSE(run.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial);
    run.Quit();

    std::vector<int> steps;
    bool ended = false, fightBeforeEnd = false, opponentDefeatedInStep7 = false;
    // Stands for "no tutorial line yet". It is below kFightStep, so a limb broken that early also
    // counts as broken before the fight.
    int lastStep = -1;
    int limbsBrokenBeforeTheFight = 0, ownLimbsBroken = 0, scenesAfterTheEnd = 0;
    for (const auto& line : test::ReadTraceLines(trace)) {
        const std::string event = line.at("event").get<std::string>();
        if (event == "tutorial") {
            // Remembered for the lines that follow: limb_broken and defeat are judged by the
            // latest step traced before them.
            lastStep = line.at("step").get<int>();
            steps.push_back(lastStep);
        } else if (event == "tutorial_ended") {
            ended = true;
            EXPECT_FALSE(line.at("declined").get<bool>());
            EXPECT_EQ(line.at("step").get<int>(), NewTutorial::kLastStep);
        } else if (event == "limb_broken") {
            if (lastStep < NewTutorial::kFightStep) ++limbsBrokenBeforeTheFight;
            if (line.at("character") == "left") ++ownLimbsBroken;
        } else if (event == "defeat" && line.at("character") == "right") {
            // Assigned on each defeat of the right fighter, so the last one in the trace decides.
            opponentDefeatedInStep7 = lastStep == NewTutorial::kFightStep;
        } else if (event == "scene_loaded") {
            // Loads before tutorial_ended, such as those of the way to the first arena, are left
            // out.
            if (ended) ++scenesAfterTheEnd;
        } else if (event == "fight_decided") {
            fightBeforeEnd = !ended;
        }
    }
    // Comparing the whole list makes a missing, repeated or reordered step fail.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(ended);
    EXPECT_EQ(limbsBrokenBeforeTheFight, 0);
    EXPECT_EQ(ownLimbsBroken, 0);
    EXPECT_TRUE(opponentDefeatedInStep7);
    EXPECT_TRUE(fightBeforeEnd) << "the won fight paid its souls";
    EXPECT_EQ(scenesAfterTheEnd, 1) << "only the end of the tutorial loads the next arena";

    // Opened from the file after Quit, so this checks what was stored, not what the session held
    // in memory; the default of 0 makes a missing key fail.
    engine::PreferenceStore stored(run.prefsFile());
    EXPECT_EQ(stored.GetInt("Saw Tutorial", 0), 1);
}

}  // namespace
