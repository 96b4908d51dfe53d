/*
 * Opens the game's SDL window, fits it to the desktop and keeps the host's screen size in step
 * with it. Each pump copies the host's screen, feeds the waiting events to pump_, and then
 * AfterEvents settles sizes, the game's own size request, the cursor and full screen, in that
 * order. Window sizes are in window units and the host's screen is in pixels; the two differ on
 * high-density displays. The landscape size is remembered apart, so that leaving portrait or full
 * screen can bring it back.
 */
#include "engine/render/game_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/platform/loaded_libraries.hpp"
#include "engine/render/sdl_render_backend.hpp"

namespace engine {
namespace {

// These SDL drivers run without a visible window, so they do not count as a display. A null name,
// meaning no driver is set, is not headless.
bool IsHeadlessDriver(const char* name) {
    if (!name) return false;
    const std::string_view n(name);
    return n == "dummy" || n == "offscreen" || n == "evdev";
}

}  // namespace

// Owns one start of the SDL video subsystem along with the window and renderer, either of which
// may still be null. The renderer goes before the window it draws to, and the subsystem is quit
// last.
struct GameWindow::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool accelerated = false;
    ~Device() {
        KeepLoadedLibrariesForLeakReport();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool GameWindow::DisplayAvailable() {
#if defined(__linux__) || defined(__FreeBSD__)
    // On these systems a variable that is set but empty counts as missing; one of the two is
    // enough. This answers without starting SDL.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
#endif
    if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The driver is asked again after the start, because SDL may have picked a headless one
    // itself. SDL counts subsystem starts, so the quit below undoes only this one and leaves an
    // open window's video running.
    const bool ok = SDL_GetNumVideoDisplays() > 0 && !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

// Returns null, with the reason logged, when SDL video, the window or both kinds of renderer fail.
// The device is made right after the start succeeds, so each later early return cleans up through
// its destructor.
std::unique_ptr<GameWindow> GameWindow::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("Window: cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    auto device = std::make_shared<Device>();  // from here on it quits the subsystem
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // Touch screens: fingers arrive as finger events; no synthetic mouse from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const int w = std::clamp(options.width, kMinimumWindowSide, 16384);
    const int h = std::clamp(options.height, kMinimumWindowSide, 16384);
    // Hidden until it is fitted to the desktop, so it never shows at a size that does not fit.
    device->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!device->window) {
        log::Error("Window: cannot open a ", w, "x", h, " window: ", SDL_GetError());
        return nullptr;
    }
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
    // After the renderer: an OpenGL renderer makes the window anew, without the old size hints.
    SDL_SetWindowMinimumSize(device->window, kMinimumWindowSide, kMinimumWindowSide);
    auto window = std::unique_ptr<GameWindow>(new GameWindow(std::move(device)));
    SDL_Window* sdl = window->sdlWindow();
    const WindowRect usable = window->UsableArea();
    // A usable width of 0 means the desktop area is unknown; the position is then left to SDL's
    // centring instead of the fitted place.
    window->MoveTo(FitWindow(w, h, usable, window->Frame()), usable.w <= 0);
    SDL_ShowWindow(sdl);
    // The window manager's frame is known once the window is shown: fit again with it.
    const WindowFrame frame = window->Frame();
    if (frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0)
        window->MoveTo(FitWindow(w, h, usable, frame), usable.w <= 0);
    // The window system may have its own say over the size: take what it reports back.
    SDL_PumpEvents();
    window->ReadSizes();
    SDL_GetWindowSize(sdl, &window->landscapeWidth_, &window->landscapeHeight_);
    // The true size is kept for the log before the swap below, which makes the remembered pair
    // landscape even when the window opened taller than wide.
    const int realW = window->landscapeWidth_, realH = window->landscapeHeight_;
    if (window->landscapeHeight_ > window->landscapeWidth_)
        std::swap(window->landscapeWidth_, window->landscapeHeight_);
    SDL_RendererInfo info{};
    const bool named = SDL_GetRendererInfo(window->sdlRenderer(), &info) == 0;
    const std::string asked =
        realW == w && realH == h
            ? std::string()
            : " (" + std::to_string(w) + "x" + std::to_string(h) + " asked, fitted to the desktop)";
    log::Info("Window: ", realW, "x", realH, asked, " with the ",
              named && info.name ? info.name : "unknown", " renderer",
              named && (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "");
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

// The device goes along with the bare renderer pointer, so that the backend can share ownership of
// what it draws with.
std::unique_ptr<RenderBackend> GameWindow::CreateBackend() {
    return std::make_unique<SdlRenderBackend>(device_->renderer, device_);
}

// When the renderer cannot tell its size, or reports an empty one, the window size stands in,
// which amounts to one pixel per window unit.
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

// An empty rectangle means the area is unknown; callers test for w <= 0. A failed display lookup
// gives a negative index, which becomes the first display.
WindowRect GameWindow::UsableArea() const {
    SDL_Rect usable{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(device_->window));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {};
    return {usable.x, usable.y, usable.w, usable.h};
}

// All zeros when the borders cannot be read, so the window is then fitted as if it had no frame.
WindowFrame GameWindow::Frame() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(device_->window, &top, &left, &bottom, &right) != 0) return {};
    return {std::max(0, top), std::max(0, left), std::max(0, bottom), std::max(0, right)};
}

void GameWindow::MoveTo(const WindowRect& place, bool centredByTheSystem) {
    if (SDL_GetWindowFlags(device_->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        SDL_RestoreWindow(device_->window);
    // The size is set before the position, because SDL centres a window by the size it has at that
    // moment.
    SDL_SetWindowSize(device_->window, place.w, place.h);
    if (centredByTheSystem) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(device_->window));
        SDL_SetWindowPosition(device_->window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else {
        SDL_SetWindowPosition(device_->window, place.x, place.y);
    }
}

// Expects the game's wanted pixels in host.screen and replaces them with the size the window is
// given. The flag is cleared first, so one request is carried out once.
void GameWindow::ApplyRequestedSize(Host& host) {
    host.screen.sizeChangedByGame = false;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(device_->window, &ww, &wh);
    // From the pixels the game asked for to window units.
    const float density =
        ww > 0 ? static_cast<float>(pump_.pixelWidth()) / static_cast<float>(ww) : 1.0f;
    // With 2880 pixels across 1440 window units the density is 2, so a request for 1080x1920
    // pixels becomes 540x960 units. Adding 0.5 rounds to the nearest, and 1 is the least either
    // side can be.
    const int w = std::max(1, static_cast<int>(host.screen.width / density + 0.5f));
    const int h = std::max(1, static_cast<int>(host.screen.height / density + 0.5f));
    const WindowRect usable = UsableArea();
    const WindowFrame frame = Frame();
    // Portrait as tall as the desktop allows; landscape at the size the player had.
    const WindowRect place = h > w ? LargestWindow(w, h, usable, frame)
                                   : FitWindow(landscapeWidth_, landscapeHeight_, usable, frame);
    MoveTo(place, usable.w <= 0);
    log::Info("Window: turned to ", place.w, "x", place.h);
    // The game sees the new shape at once; the resize event confirms the exact size later.
    pump_.SetSizes(static_cast<int>(place.w * density + 0.5f),
                   static_cast<int>(place.h * density + 0.5f), place.w, place.h);
    host.screen.width = pump_.pixelWidth();
    host.screen.height = pump_.pixelHeight();
}

// Keeps the current size only if the player could have chosen it: minimized, maximized,
// full-screen and hidden windows are passed over, since their size would overwrite the one to
// return to.
void GameWindow::RememberLandscapeSize() {
    const Uint32 flags = SDL_GetWindowFlags(device_->window);
    if (flags &
        (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN))
        return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(device_->window, &ww, &wh);
    if (ww < wh || wh <= 0) return;  // a portrait screen keeps the landscape size for later
    // Only a size that matches the whole display is taken for a late report. The first different
    // one ends the wait and is remembered as usual.
    if (leavingFullScreen_) {
        // Size reports of the full-screen spell can come after it ended: the size it had
        // before stays the one to open at.
        SDL_Rect display{};
        const int index = std::max(0, SDL_GetWindowDisplayIndex(device_->window));
        if (SDL_GetDisplayBounds(index, &display) == 0 && ww == display.w && wh == display.h)
            return;
        leavingFullScreen_ = false;
    }
    landscapeWidth_ = ww;
    landscapeHeight_ = wh;
}

// The before argument must be a copy of host.screen made ahead of the events: SyncScreen
// overwrites the size in it, and a game's request is stored in those same fields.
void GameWindow::AfterEvents(Host& host, bool resized, const Screen& before) {
    if (resized) {
        SyncScreen(host);
        RememberLandscapeSize();
    }
    if (before.sizeChangedByGame) {
        // The game's request stands over resize events that were older than it.
        host.screen.width = before.width;
        host.screen.height = before.height;
        ApplyRequestedSize(host);
    }
    if (const auto* display = host.GetService<DisplaySettings>()) {
        const int wanted = display->cursorVisible ? SDL_ENABLE : SDL_DISABLE;
        // Asks for the present state first, so SDL is called to change the cursor only when the
        // setting differs.
        if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
        ApplyFullScreen(host, display->fullScreen);
    }
}

void GameWindow::ApplyFullScreen(Host& host, bool fullScreen) {
    const bool now = (SDL_GetWindowFlags(device_->window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (now == fullScreen) return;
    // Has to run before the switch, as a full-screen window is no longer remembered.
    if (fullScreen) RememberLandscapeSize();
    // The desktop's own mode: no mode switch, the game just sees a larger screen.
    if (SDL_SetWindowFullscreen(device_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        log::Warning("Window: cannot ", fullScreen ? "fill the display" : "leave full screen", " (",
                     SDL_GetError(), ")");
        // Puts the setting back to what the window really is; otherwise each later pump would try
        // again and log the same warning.
        if (auto* display = host.GetService<DisplaySettings>()) display->fullScreen = now;
        return;
    }
    log::Info("Window: ", fullScreen ? "full screen" : "windowed");
    // Set before the sizes are read, so that RememberLandscapeSize can tell late full-screen
    // reports from real changes.
    leavingFullScreen_ = !fullScreen;
    if (!fullScreen) SDL_SetWindowSize(device_->window, landscapeWidth_, landscapeHeight_);
    ReadSizes();
    SyncScreen(host);
}

void GameWindow::PumpEvents(Host& host) {
    const Screen before = host.screen;
    SDL_Event event;
    // The |= below has no short circuit, so Handle still gets each event after one has reported a
    // resize.
    bool resized = false;
    while (SDL_PollEvent(&event)) resized |= pump_.Handle(event, host);
    AfterEvents(host, resized, before);
}

// Sleeps until an event comes or the time runs out, for frames that need no steady redraw. On a
// timeout it returns before AfterEvents, so size requests and cursor or full-screen changes wait
// for the next event or PumpEvents call.
void GameWindow::WaitForEvents(Host& host, int timeoutMilliseconds) {
    const Screen before = host.screen;
    SDL_Event event;
    // At least 1 ms, because SDL takes a timeout of -1 as waiting without end. The event that ends
    // the wait is already off the queue, so it is handled before the loop drains the rest.
    if (!SDL_WaitEventTimeout(&event, std::max(1, timeoutMilliseconds))) return;
    bool resized = pump_.Handle(event, host);
    while (SDL_PollEvent(&event)) resized |= pump_.Handle(event, host);
    AfterEvents(host, resized, before);
}

// With vsync on, this call can block until the display's next refresh, which then paces the
// caller.
void GameWindow::Present() {
    SDL_RenderPresent(device_->renderer);
}

}  // namespace engine
