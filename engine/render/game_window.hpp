#pragma once
// The desktop window: SDL window and renderer, the event pump and presenting frames. Without
// a display the app runs headless instead; DisplayAvailable tells which.
#include <memory>
#include <string>

#include "engine/core/app_identity.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/sdl_event_pump.hpp"
#include "engine/render/window_fit.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Host;
struct Screen;

class GameWindow {
public:
    struct Options {
        std::string title = CurrentAppIdentity().title;
        int width = 1280;  // landscape by default
        int height = 720;
        bool vsync = true;
    };

    // A real display can be opened (an X11 or Wayland session, or a desktop elsewhere).
    static bool DisplayAvailable();
    // Null, with a log line saying why, when no window can be made. The window is fitted to the
    // display's usable area and centred there.
    static std::unique_ptr<GameWindow> Open(const Options& options);
    static std::unique_ptr<GameWindow> Open() { return Open(Options{}); }
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Draws into this window; it keeps the window's renderer alive as long as it lives.
    std::unique_ptr<RenderBackend> CreateBackend();
    // Sets host.screen to the drawable size in pixels.
    void SyncScreen(Host& host);
    // Input, size changes, pause/resume and quit; applies a size the game asked for
    // (host.screen.sizeChangedByGame, e.g. turning to portrait).
    void PumpEvents(Host& host);
    // Minimised or hidden: nothing is shown, so the game should neither draw nor run.
    bool paused() const { return pump_.paused(); }
    // Sleeps until an event comes or the time is up, then handles what came.
    void WaitForEvents(Host& host, int timeoutMilliseconds);
    void Present();

    // The last landscape size the window had, in window units: a portrait screen in between does
    // not change it, and it is the size to open at next time.
    int landscapeWidth() const { return landscapeWidth_; }
    int landscapeHeight() const { return landscapeHeight_; }

    int pixelWidth() const { return pump_.pixelWidth(); }
    int pixelHeight() const { return pump_.pixelHeight(); }
    bool accelerated() const;
    SDL_Window* sdlWindow() const;
    SDL_Renderer* sdlRenderer() const;

private:
    struct Device;
    explicit GameWindow(std::shared_ptr<Device> device);
    void ReadSizes();
    void ApplyRequestedSize(Host& host);
    void AfterEvents(Host& host, bool resized, const Screen& before);
    void RememberLandscapeSize();
    // Follows the display settings' full-screen wish.
    void ApplyFullScreen(Host& host, bool fullScreen);
    // Where the window may go: the usable area of its display (empty when unknown) and the frame.
    WindowRect UsableArea() const;
    WindowFrame Frame() const;
    void MoveTo(const WindowRect& place, bool centredByTheSystem);

    std::shared_ptr<Device> device_;
    SdlEventPump pump_;
    int landscapeWidth_ = 1280;
    int landscapeHeight_ = 720;
};

}  // namespace engine
