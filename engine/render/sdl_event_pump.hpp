#pragma once
// Turns SDL events into the host's input, screen size and lifecycle calls. Kept apart from the
// window so it can be fed hand-made events in tests.
#include <SDL.h>

#include "engine/core/input.hpp"

namespace engine {

class Host;

class SdlEventPump {
public:
    // The drawable's size in pixels and the window's in points; they differ on high-density
    // displays, and mouse events come in points.
    void SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Returns true when the window's size changed (the caller may read the exact new size).
    bool Handle(const SDL_Event& event, Host& host);

    static Key KeyFor(SDL_Scancode scancode);
    // Minimised, hidden or sent to the background: the game hears one pause and one resume.
    bool paused() const { return paused_; }

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    void UpdatePaused(Host& host);
    void ReleaseEverything(Host& host);

    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    int windowWidth_ = 1280;
    int windowHeight_ = 720;
    bool paused_ = false;
    bool minimized_ = false;  // or, on a phone, in the background
    bool hidden_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    Vec2 lastPointer_{};
};

}  // namespace engine
