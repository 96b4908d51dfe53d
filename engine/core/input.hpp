#pragma once
// Keys and one pointer (the mouse, or the first touch), sampled once per frame into pressed /
// held / released. Backends and tests queue raw events; BeginFrame applies them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, LeftShift, RightShift,
    LeftControl, RightControl, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

class Input {
public:
    // Raw events, in screen pixels with the origin at the bottom left.
    void QueueKey(Key key, bool down) { queue_.push_back({Kind::Key, key, {}, down}); }
    void QueuePointerButton(Vec2 position, bool down) {
        queue_.push_back({Kind::Pointer, Key::None, position, down});
    }
    void QueuePointerMove(Vec2 position) { queue_.push_back({Kind::Move, Key::None, position, false}); }
    // Typed text (UTF-8), for text fields.
    void QueueText(std::string_view utf8);

    void BeginFrame();

    bool GetKeyDown(Key k) const { return keys_[Index(k)].pressed; }
    bool GetKey(Key k) const { return keys_[Index(k)].held; }
    bool GetKeyUp(Key k) const { return keys_[Index(k)].released; }
    // Takes a press for one reader: later readers this frame see no press (the UI's Escape
    // closes a menu without the game opening it again in the same frame).
    void ConsumeKeyDown(Key k) { keys_[Index(k)].pressed = false; }

    bool pointerPressed() const { return pointer_.pressed; }
    bool pointerHeld() const { return pointer_.held; }
    bool pointerReleased() const { return pointer_.released; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Where the press that is now held began.
    Vec2 pointerPressPosition() const { return pressPosition_; }
    int touchCount() const { return pointer_.held || pointer_.released ? 1 : 0; }
    const std::string& textThisFrame() const { return text_; }

    enum class Kind { Key, Pointer, Move, Text };
    struct RawEvent {
        Kind kind;
        Key key;
        Vec2 position;
        bool down;
        std::string text{};
    };
    // What is queued for the next BeginFrame, in order (recorders read it).
    const std::vector<RawEvent>& queued() const { return queue_; }

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        void Apply(bool down) {
            if (down && !held) pressed = true;
            if (!down && held) released = true;
            held = down;
        }
        void NewFrame() { pressed = released = false; }
    };
    static size_t Index(Key k) {
        const int i = static_cast<int>(k);
        return i > 0 && i < static_cast<int>(Key::Count) ? static_cast<size_t>(i) : 0;
    }

    std::vector<RawEvent> queue_;
    std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
    ButtonState pointer_;
    Vec2 pointerPosition_{};
    Vec2 pressPosition_{};
    std::string text_;
};

}  // namespace engine
