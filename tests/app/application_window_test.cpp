#include <gtest/gtest.h>

#include <SDL.h>

#include "app/application.hpp"
#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/render/game_window.hpp"
#include "support/temp_directory.hpp"

namespace {

// Run under xvfb-run (or on a desktop): a windowed start opens at the size the window had when
// the game last quit, and a quit keeps the size for next time.
TEST(ApplicationWindow, OpensAtTheRememberedSizeAndKeepsItAtQuit) {
    if (!engine::GameWindow::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    test::TempDirectory dir;
    {
        engine::PreferenceStore store(dir.path() / "prefs.json");
        store.SetInt("Window Width", 480);
        store.SetInt("Window Height", 270);
        store.SetInt("result_gdpr", 1);
        store.Flush();
    }
    Brawlmere::CommandLine options;
    options.dataDir = dir.path();
    options.fixedDt = 1.0 / 60.0;
    options.seed = 3;
    Brawlmere::Application app(options);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    for (int i = 0; i < 5; ++i) app.Step();
    EXPECT_EQ(app.host().screen.width * 270, app.host().screen.height * 480)
        << "the remembered shape";
    EXPECT_LE(app.host().screen.height, 270 * 2)
        << "no larger than remembered (allowing a dense display)";
    EXPECT_EQ(app.Finish(), 0);

    engine::PreferenceStore stored(dir.path() / "prefs.json");
    EXPECT_EQ(stored.GetInt("Window Width"), 480);
    EXPECT_EQ(stored.GetInt("Window Height"), 270);
}

}  // namespace
