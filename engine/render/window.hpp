#pragma once
// The game's window: a resizable SDL window with its renderer, and the event pump that feeds
// the host (keys, mouse and first touch as one pointer, size, pause and quit).
#include <memory>

#include "engine/render/render_backend.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Host;

class GameWindow {
public:
    GameWindow(int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Whether a window can be opened at all (a display to talk to).
    static bool DisplayAvailable();

    bool valid() const { return renderer_ != nullptr; }
    // A backend drawing into this window; it keeps the window's renderer alive.
    std::unique_ptr<RenderBackend> CreateBackend();
    void PumpEvents(Host& host);
    void Present(Host& host);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool minimized_ = false;
};

}  // namespace engine
