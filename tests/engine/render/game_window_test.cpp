#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/host.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/render_context.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(BRAWLMERE_TEST_X11)
#include <X11/Xutil.h>
#endif

namespace {

// Sets or clears an environment variable for one test, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GameWindow, NoDisplayWithoutAnX11OrWaylandSession) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(engine::GameWindow::DisplayAvailable());
    ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
    ScopedEnv fakeDisplay("DISPLAY", ":99");
    EXPECT_FALSE(engine::GameWindow::DisplayAvailable());
}

TEST(GameWindow, OpensPresentsAndTurnsToPortraitWhereADisplayExists) {
    if (!engine::GameWindow::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto window = engine::GameWindow::Open();
    ASSERT_NE(window, nullptr);
    engine::Host host;
    window->SyncScreen(host);
    EXPECT_GT(host.screen.width, host.screen.height);
    auto backend = window->CreateBackend();
    ASSERT_TRUE(backend->drawsAnything());
    // Flat colours blend over what is there, as textures do.
    backend->Begin(host.screen.width, host.screen.height, engine::Color{0, 0, 1, 1});
    engine::RenderContext context(*backend, host.screen.width, host.screen.height);
    context.FillRect({0, 0, 50, 50}, engine::Color{1, 0, 0, 0.5f});
    backend->End();
    uint8_t pixel[4] = {};
    const SDL_Rect bottomLeft{10, host.screen.height - 10, 1, 1};
    ASSERT_EQ(
        SDL_RenderReadPixels(window->sdlRenderer(), &bottomLeft, SDL_PIXELFORMAT_RGBA32, pixel, 4),
        0);
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[2], 127, 2);
    window->Present();
    host.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    window->PumpEvents(host);
    EXPECT_FALSE(host.screen.sizeChangedByGame);
    EXPECT_TRUE(host.screen.isPortrait());
    // The backend keeps the renderer alive after the window object is gone.
    window.reset();
    backend->Begin(100, 100, engine::Color::Black());
    backend->End();
}

// The window manager is told the smallest size the window may take.
void ExpectMinimumSizeHint(SDL_Window* window, int side) {
#if defined(BRAWLMERE_TEST_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(info.info.x11.display, info.info.x11.window, &hints, &supplied), 0);
    ASSERT_TRUE(hints.flags & PMinSize) << "no minimum size hint";
    EXPECT_EQ(hints.min_width, side);
    EXPECT_EQ(hints.min_height, side);
#else
    (void)window;
    (void)side;
#endif
}

// Run under xvfb-run (or on a desktop): the window fits the usable area, the portrait screen is as
// tall as fits, and the landscape size comes back after it.
TEST(GameWindow, FitsTheDesktopAndGetsItsLandscapeSizeBackAfterPortrait) {
    if (!engine::GameWindow::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto window = engine::GameWindow::Open({.width = 4000, .height = 2250});
    ASSERT_NE(window, nullptr);
    SDL_Window* sdl = window->sdlWindow();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(sdl), &usable), 0);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right);
    const auto size = [sdl] {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl, &w, &h);
        return std::pair{w, h};
    };
    const auto [w, h] = size();
    EXPECT_LE(w + left + right, usable.w);
    EXPECT_LE(h + top + bottom, usable.h);
    EXPECT_NEAR(static_cast<double>(w) / h, 16.0 / 9.0, 0.01);
    ExpectMinimumSizeHint(sdl, 160);

    engine::Host host;
    window->SyncScreen(host);
    host.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    window->PumpEvents(host);
    const auto [pw, ph] = size();
    EXPECT_EQ(ph + top + bottom, usable.h) << "as tall as fits";
    EXPECT_NEAR(static_cast<double>(pw) / ph, 9.0 / 16.0, 0.01);

    host.screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    window->PumpEvents(host);
    EXPECT_EQ(size(), (std::pair{w, h}));
    EXPECT_EQ(window->landscapeWidth(), w);
    EXPECT_EQ(window->landscapeHeight(), h);
}

// Run under xvfb-run (or on a desktop): the display settings' wish takes the window to full
// screen and back, and the size to open at next time stays the windowed one.
TEST(GameWindow, GoesFullScreenAndBackKeepingItsWindowedSize) {
    if (!engine::GameWindow::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto window = engine::GameWindow::Open({.width = 800, .height = 450});
    ASSERT_NE(window, nullptr);
    engine::Host host;
    auto& display = host.AddService(std::make_unique<engine::DisplaySettings>());
    window->SyncScreen(host);
    const int w = window->landscapeWidth(), h = window->landscapeHeight();
    const auto pump = [&] {
        for (int i = 0; i < 20; ++i) {
            window->PumpEvents(host);
            SDL_Delay(5);
        }
    };
    display.fullScreen = true;
    pump();
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN);
    display.fullScreen = false;
    pump();
    EXPECT_FALSE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(window->landscapeWidth(), w);
    EXPECT_EQ(window->landscapeHeight(), h);
}

}  // namespace
