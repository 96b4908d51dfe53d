/*
 * Checks the JSON-lines trace a run writes: its first and last lines, the order of its frames, the
 * scenes it reports, and that one seed reproduces it exactly. Two tests drive a GameSession,
 * setting preferences and trace path before Start and reading the file only after Quit. The third
 * runs the Application directly to see the exit code and stderr of a refused start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/application.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/file_contents.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::ManagerScene;
using nlohmann::json;

TEST(TraceRun, AStartIsTracedFromTheLoadingScreenThroughTheMenuToTheFirstDemoArena) {
    test::TempDirectory out;
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    session.TraceTo(out / "run.jsonl");
    ASSERT_TRUE(session.Start(77));
    // The null check comes first, so a moment without a ManagerScene counts as not there yet.
    // Startup, at index 2, fails the index test even when its load is over.
    ASSERT_TRUE(session.RunUntil([&] {
        auto* s = session.host().Locate<Brawlmere::ManagerScene>();
        return s && !s->isLoading && s->currentSceneIndex >= 4;
    }));
    const int arena = session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex;
    const std::string arenaName = session.scene().name;
    // Taken before the three extra frames: a stop at frame 200 expects the arena's load at 200 and
    // the quit line at 203.
    const int64_t framesRun = session.host().time.frameCount;
    session.Frames(3);
    ASSERT_EQ(session.Quit(), 0);

    const auto lines = test::ReadTraceLines(out / "run.jsonl");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), json::parse(R"({"frame":0,"event":"start","seed":77,
                                            "fixed_dt":0.016666666666666666,"version":"0.1.0"})"));
    EXPECT_EQ(lines.back(), (json{{"frame", framesRun + 3}, {"event", "quit"}}));

    std::vector<json> loads;
    int64_t lastFrame = 0;
    for (const json& line : lines) {
        // Equal frames are allowed, since several events can fall in one frame; only a step back
        // fails.
        EXPECT_GE(line.at("frame").get<int64_t>(), lastFrame) << line.dump();
        lastFrame = line.at("frame");
        if (line.at("event") == "scene_loaded") loads.push_back(line);
    }
    // Must be an ASSERT: the checks below index loads[0] to loads[2].
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0],
              json::parse(R"({"frame":1,"event":"scene_loaded","index":0,"name":"Loading"})"));
    EXPECT_EQ(loads[1]["index"], 2);
    EXPECT_EQ(loads[1]["name"], "Startup");
    EXPECT_EQ(loads[2]["index"], arena);
    EXPECT_EQ(loads[2]["name"], arenaName);
    EXPECT_EQ(loads[2]["frame"], framesRun) << "the arena's load is traced in the frame it ends";
}

TEST(TraceRun, TheSameSeedGivesTheSameTrace) {
    std::string traces[2];
    for (std::string& trace : traces) {
        test::TempDirectory out;
        test::GameSession session;
        session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        session.TraceTo(out / "run.jsonl");
        ASSERT_TRUE(session.Start(5));
        session.Seconds(4.0);
        ASSERT_EQ(session.Quit(), 0);
        trace = test::ReadFile(out / "run.jsonl");
    }
    // Compares the raw text, so even a different key order or number format fails.
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(TraceRun, ATraceThatCannotBeOpenedRefusesTheStartWithExitCodeTwo) {
    test::TempDirectory dir;
    Brawlmere::CommandLine options;
    options.headless = true;
    options.dataDir = dir / "data";
    options.frames = 1;
    options.trace = dir / "no such folder" / "run.jsonl";
    testing::internal::CaptureStderr();
    const int code = Brawlmere::Application(options).Run();
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(stderrText.find("--trace"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("no such folder"), std::string::npos) << stderrText;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing of the game ran";
}

}  // namespace
