#include "engine/render/game_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/render/sdl_render_backend.hpp"

namespace engine {
namespace {

bool IsHeadlessDriver(const char* name) {
    if (!name) return false;
    const std::string_view n(name);
    return n == "dummy" || n == "offscreen" || n == "evdev";
}

}  // namespace

struct GameWindow::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool accelerated = false;
    ~Device() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool GameWindow::DisplayAvailable() {
#if defined(__linux__) || defined(__FreeBSD__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
#endif
    if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ok = SDL_GetNumVideoDisplays() > 0 && !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("Window: cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    auto device = std::make_shared<Device>();  // from here on it quits the subsystem
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // Touch screens: fingers arrive as finger events; no synthetic mouse from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const int w = std::clamp(options.width, 160, 16384);
    const int h = std::clamp(options.height, 160, 16384);
    device->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->window) {
        log::Error("Window: cannot open a ", w, "x", h, " window: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(device->window, 160, 160);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    device->accelerated = device->renderer != nullptr;
    if (!device->renderer) {
        log::Warning("Window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer) {
        log::Error("Window: cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device->renderer, &info) == 0)
        log::Info("Window: ", w, "x", h, " with the ", info.name ? info.name : "unknown",
                  " renderer", (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "");
    auto window = std::unique_ptr<GameWindow>(new GameWindow(std::move(device)));
    window->ReadSizes();
    return window;
}

GameWindow::GameWindow(std::shared_ptr<Device> device) : device_(std::move(device)) {}

GameWindow::~GameWindow() = default;

bool GameWindow::accelerated() const {
    return device_->accelerated;
}
SDL_Window* GameWindow::sdlWindow() const {
    return device_->window;
}
SDL_Renderer* GameWindow::sdlRenderer() const {
    return device_->renderer;
}

std::unique_ptr<RenderBackend> GameWindow::CreateBackend() {
    return std::make_unique<SdlRenderBackend>(device_->renderer, device_);
}

void GameWindow::ReadSizes() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(device_->window, &ww, &wh);
    if (SDL_GetRendererOutputSize(device_->renderer, &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    pump_.SetSizes(pw, ph, ww, wh);
}

void GameWindow::SyncScreen(Host& host) {
    ReadSizes();
    host.screen.width = pump_.pixelWidth();
    host.screen.height = pump_.pixelHeight();
}

void GameWindow::ApplyRequestedSize(Host& host) {
    host.screen.sizeChangedByGame = false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(device_->window, &ww, &wh);
    // From the pixels the game asked for to window points, then shrunk to fit the desktop
    // with the shape kept.
    const float density =
        ww > 0 ? static_cast<float>(pump_.pixelWidth()) / static_cast<float>(ww) : 1.0f;
    float w = static_cast<float>(std::max(1, host.screen.width)) / density;
    float h = static_cast<float>(std::max(1, host.screen.height)) / density;
    SDL_Rect usable{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(device_->window));
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the title bar and borders.
        const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / w,
                                    0.92f * static_cast<float>(usable.h) / h});
        w *= fit;
        h *= fit;
    }
    const int newW = std::max(160, static_cast<int>(w + 0.5f));
    const int newH = std::max(160, static_cast<int>(h + 0.5f));
    if (SDL_GetWindowFlags(device_->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        SDL_RestoreWindow(device_->window);
    SDL_SetWindowSize(device_->window, newW, newH);
    SDL_SetWindowPosition(device_->window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    // The game sees the new shape at once; the resize event confirms the exact size later.
    pump_.SetSizes(static_cast<int>(newW * density + 0.5f), static_cast<int>(newH * density + 0.5f),
                   newW, newH);
    host.screen.width = pump_.pixelWidth();
    host.screen.height = pump_.pixelHeight();
}

void GameWindow::PumpEvents(Host& host) {
    SDL_Event event;
    bool resized = false;
    while (SDL_PollEvent(&event)) resized |= pump_.Handle(event, host);
    if (resized) SyncScreen(host);
    if (host.screen.sizeChangedByGame) ApplyRequestedSize(host);
    if (const auto* display = host.GetService<DisplaySettings>()) {
        const int wanted = display->cursorVisible ? SDL_ENABLE : SDL_DISABLE;
        if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
    }
}

void GameWindow::Present() {
    SDL_RenderPresent(device_->renderer);
}

}  // namespace engine
