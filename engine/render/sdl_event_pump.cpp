/*
 * Translates one SDL event at a time into queued input, screen size, pause and quit calls on the
 * host. The mouse and the first finger feed the same pointer, and lastPointer_ keeps its place for
 * a release that has no position of its own. Positions are scaled by the sizes given to SetSizes,
 * so those must be current before pointer events are handled. Pausing and losing focus both let go
 * of everything that may be held.
 */
#include "engine/render/sdl_event_pump.hpp"

#include <algorithm>

#include "engine/core/host.hpp"

namespace engine {

// Sizes never drop below 1, because FromWindow and the resize case divide by the window's size.
void SdlEventPump::SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
}

// Adding 0.5 aims at the middle of the point. With 1280x720 points on 2560x1440 pixels, the top
// left point (0, 0) gives (1, 1439).
Vec2 SdlEventPump::FromWindow(int x, int y) const {
    // Points, origin top left -> pixels, origin bottom left.
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(pixelHeight_) - (static_cast<float>(y) + 0.5f) * sy};
}

// Values past the window's edge are held at the edge. On 1280x720 pixels (0.25, 0.25) gives (320,
// 540), since y is turned over.
Vec2 SdlEventPump::FromTouch(float x, float y) const {
    // Touch positions are 0..1 over the window, origin top left.
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
    return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

void SdlEventPump::UpdatePaused(Host& host) {
    // The two causes are tracked apart, so a window that is both minimized and hidden resumes only
    // when both have ended.
    const bool paused = minimized_ || hidden_;
    if (paused == paused_) return;  // minimizing and hiding together pause once
    paused_ = paused;
    // The releases are queued before the host hears of the pause.
    if (paused) ReleaseEverything(host);
    host.ApplicationPause(paused);
}

// Every key is released whether held or not, since the pump does not record which are down.
// Clearing fingerDown_ means the later moves and lift of that finger are ignored until a new touch
// starts.
void SdlEventPump::ReleaseEverything(Host& host) {
    // Keys and buttons let go while the window was not looking must not stay held.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        host.input.QueueKey(static_cast<Key>(k), false);
    if (mouseDown_ || fingerDown_) host.input.QueuePointerButton(lastPointer_, false);
    mouseDown_ = false;
    fingerDown_ = false;
}

bool SdlEventPump::Handle(const SDL_Event& e, Host& host) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            host.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = e.type == SDL_APP_WILLENTERBACKGROUND;
            UpdatePaused(host);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    UpdatePaused(host);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_SHOWN:
                    hidden_ = e.window.event == SDL_WINDOWEVENT_HIDDEN;
                    UpdatePaused(host);
                    break;
                // Losing focus releases input but does not pause.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseEverything(host);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Keep the pixel density; the window may tell the exact size afterwards.
                    const float sx =
                        static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
                    const float sy =
                        static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
                    const int w = std::max(1, e.window.data1), h = std::max(1, e.window.data2);
                    // sx and sy come from the old sizes, so they are worked out before SetSizes
                    // replaces them: 2560 pixels over 1280 points is 2, and a window 1000 points
                    // wide becomes 2000 pixels.
                    SetSizes(static_cast<int>(w * sx + 0.5f), static_cast<int>(h * sy + 0.5f), w,
                             h);
                    host.screen.width = pixelWidth_;
                    host.screen.height = pixelHeight_;
                    return true;
                }
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat comes from a key still held, whose press was already handled.
            if (e.key.repeat) break;
            if (const Key k = KeyFor(e.key.keysym.scancode); k != Key::None)
                host.input.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            host.input.QueueText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events below handle those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            lastPointer_ = FromWindow(e.button.x, e.button.y);
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            host.input.QueuePointerButton(lastPointer_, mouseDown_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastPointer_ = FromWindow(e.motion.x, e.motion.y);
            host.input.QueuePointerMove(lastPointer_);
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_) break;  // only the first finger is the pointer
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            lastPointer_ = FromTouch(e.tfinger.x, e.tfinger.y);
            // The move goes first, so the pointer is already at the finger when the press arrives.
            host.input.QueuePointerMove(lastPointer_);
            host.input.QueuePointerButton(lastPointer_, true);
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            lastPointer_ = FromTouch(e.tfinger.x, e.tfinger.y);
            host.input.QueuePointerMove(lastPointer_);
            break;
        case SDL_FINGERUP:
            // Only the finger that began the press may end it; lifting a second one changes
            // nothing.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            lastPointer_ = FromTouch(e.tfinger.x, e.tfinger.y);
            host.input.QueuePointerButton(lastPointer_, false);
            break;
        default:
            break;
    }
    return false;
}

// Ranges are mapped by offset, so Key must list its letters, Num1 to Num9 and F1 to F12 unbroken
// and in SDL's order: D is A + 3 in both. SDL numbers 0 after 9, so zero is matched by itself in
// the switch. Keypad digits share the keys of the top row, and a key not listed gives None, which
// Handle drops.
Key SdlEventPump::KeyFor(SDL_Scancode s) {
    // Physical keys, so the game's keys sit in the same place on every keyboard layout.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_KP_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0:
            return Key::Num0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        default:
            return Key::None;
    }
}

}  // namespace engine
