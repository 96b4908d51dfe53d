// How a run ends when something outside it goes wrong: a stored setting that would make the
// frame endless, a stop asked for by a signal, a disk too full for the quit's save.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/application.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/state/save_data_bundle.hpp"
#include "support/file_contents.hpp"
#include "support/file_size_limit.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

void ReturningPlayer(engine::PreferenceStore& s) {
    s.SetInt("result_gdpr", 1);
    s.SetInt("Saw Tutorial", 1);
}

// A shared backup or an edited file once held these: each hung the first fight frame for good.
TEST(Stopping, AStoredSettingBeyondItsControlCannotMakeAFightEndless) {
    struct Case {
        const char* key;
        float value;
    };
    for (const Case& c :
         {Case{"Gameplay Speed", 1e30f}, Case{"Gameplay Speed", 1e6f},
          Case{"Boundaries Bounce", 3.4e38f}, Case{"Projectiles Knockback", -3.4e38f}}) {
        test::GameSession session;
        session.Prefill([&](engine::PreferenceStore& s) {
            ReturningPlayer(s);
            s.SetFloat(c.key, c.value);
        });
        session.Configure([](Brawlmere::CommandLine& o) { o.play = true; });
        ASSERT_TRUE(session.Start(7));
        session.Frames(300);
        EXPECT_EQ(session.host().time.frameCount, 300) << c.key;
        EXPECT_LE(session.host().time.timeScale, 2.0f) << c.key;
        const auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
        EXPECT_TRUE(gameplay && gameplay->leftCharacter) << c.key << ": the fight is there";
        EXPECT_EQ(session.Quit(), 0);
    }
}

TEST(Stopping, ASignalEndsTheGameThroughItsNormalQuitAtTheNextFrame) {
    for (const int signal : {SIGTERM, SIGINT}) {
        test::TempDirectory dir;
        {
            engine::PreferenceStore store(dir / "prefs.json");
            ReturningPlayer(store);
            store.Flush();
        }
        Brawlmere::CommandLine options;
        options.headless = true;
        options.play = true;
        options.dataDir = dir.path();
        options.fixedDt = 1.0 / 60.0;
        options.seed = 3;
        options.frames = 100000000;  // far longer than the test
        options.trace = dir / "run.jsonl";
        std::thread stopper([&] {
            // Once the fight is under way, as a user's Ctrl+C or a service manager's stop.
            for (int i = 0; i < 3000; ++i) {
                if (test::ReadFile(dir / "run.jsonl").find("fight_started") != std::string::npos)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            kill(getpid(), signal);
        });
        Brawlmere::Application application(options);
        const int code = application.Run();
        stopper.join();
        std::signal(signal, SIG_DFL);
        EXPECT_EQ(code, 0) << signal;
        const auto lines = test::ReadTraceLines(dir / "run.jsonl");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().at("event"), "quit") << signal;
        // The record was saved on the way out.
        EXPECT_TRUE(engine::PreferenceStore(dir / "prefs.json").HasKey("Souls")) << signal;
    }
}

TEST(Stopping, AQuitSaveThatFailsSaysSoAndExitsOneWithTheOldFileKept) {
    test::GameSession session;
    session.Prefill(ReturningPlayer);
    ASSERT_TRUE(session.Start(5));
    session.Frames(60);
    const std::string before = test::ReadFile(session.prefsFile());
    session.store().SetInt("Unsaved Mark", 1);
    int code = 0;
    {
        test::FileSizeLimit full(16);  // a full disk: no write gets far
        code = session.Quit();
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(test::ReadFile(session.prefsFile()), before);
}

}  // namespace
