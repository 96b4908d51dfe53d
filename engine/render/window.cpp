/*
 * Opens the SDL window and its renderer, and turns SDL's events into calls on the host. PumpEvents
 * is the way in: it applies what the game asked for, writes the real drawing size to the host,
 * then drains the event queue. Key codes pass through KeyFrom and mouse positions through FromTop,
 * which reads the host's screen height, so the size has to be current before events are handled. A
 * failed start leaves the renderer null, which is how callers learn that the window is unusable.
 */
#include "engine/render/window.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/display_settings.hpp"
#include "engine/render/sdl_render_backend.hpp"

namespace engine {

namespace {

// Letters, digits and F1 to F12 are mapped by distance, so Key must list each run unbroken and in
// SDL's order, digits from 0: SDLK_c lies 2 past SDLK_a and becomes Key::A + 2. Codes not covered
// here give Key::None.
Key KeyFrom(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_DELETE: return Key::Delete;
        default: return Key::None;
    }
}

// SDL counts pixels from the top; the host from the bottom.
Vec2 FromTop(const Host& host, float x, float y) {
    // On a screen 720 high, a y of 700 from the top becomes 20 from the bottom.
    return {x, static_cast<float>(host.screen.height) - y};
}

}  // namespace

// An empty variable counts as unset. The trial start is paired with a quit because SDL counts the
// users of a subsystem, so probing leaves that count as it was.
bool GameWindow::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

GameWindow::GameWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("cannot start the video system: ", SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow("Brawlmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log::Error("cannot open the window: ", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        // The error text is read before the second attempt, which could replace it.
        log::Warning("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) log::Error("cannot draw into the window: ", SDL_GetError());
}

GameWindow::~GameWindow() {
    // The renderer draws into the window, so it goes first. The pointers are not cleared, and the
    // check below still uses them to tell that the subsystems were started.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<RenderBackend> GameWindow::CreateBackend() {
    return std::make_unique<SdlRenderBackend>(renderer_);
}

void GameWindow::PumpEvents(Host& host) {
    if (!window_) return;
    // The game may have asked for another shape (portrait screens).
    if (host.screen.sizeChangedByGame) {
        // This must come before the size is read back below, which overwrites the width and height
        // the game asked for. Clearing the flag makes it one resize per request.
        host.screen.sizeChangedByGame = false;
        SDL_SetWindowSize(window_, host.screen.width, host.screen.height);
    }
    if (const auto* display = host.GetService<DisplaySettings>()) {
        const int wanted = display->cursorVisible ? SDL_ENABLE : SDL_DISABLE;
        // The state is queried first so that SDL is called to change the cursor only when it
        // differs.
        if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A failed query leaves both at 0; the host then keeps its last size instead of an empty
    // screen.
    if (w > 0 && h > 0) {
        host.screen.width = w;
        host.screen.height = h;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: host.Quit(); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so holding a key queues one press and, later, one
                // release.
                if (!e.key.repeat) host.input.QueueKey(KeyFrom(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: host.input.QueueText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events. The finger cases below handle those,
                // so letting them through here would queue a tap twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                host.input.QueuePointerButton(FromTop(host, static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                              e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                host.input.QueuePointerMove(FromTop(host, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The first finger is the pointer; touch positions come normalized.
                if (e.tfinger.fingerId != 0 && SDL_GetNumTouchFingers(e.tfinger.touchId) > 1) break;
                // Scaled to the screen and flipped to count from the bottom: on 1280 x 720, a
                // touch at (0.25, 0.25) becomes (320, 540).
                const Vec2 p{e.tfinger.x * host.screen.width, (1.0f - e.tfinger.y) * host.screen.height};
                if (e.type == SDL_FINGERMOTION)
                    host.input.QueuePointerMove(p);
                else
                    host.input.QueuePointerButton(p, e.type == SDL_FINGERDOWN);
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND: host.ApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: host.ApplicationPause(false); break;
            case SDL_WINDOWEVENT:
                // The flag pairs each pause with one resume. SDL also sends RESTORED when a
                // maximized window returns to normal size, and that must not resume a game that
                // was never minimized.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    host.ApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    host.ApplicationPause(false);
                }
                break;
            default: break;
        }
    }
}

void GameWindow::Present(Host&) {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
