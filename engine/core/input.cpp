/*
 * Collects raw events between frames and folds them, in arrival order, into the state that readers
 * see until the next BeginFrame.
 */
#include "engine/core/input.hpp"

namespace engine {

void Input::QueueText(std::string_view utf8) {
    RawEvent e{Kind::Text, Key::None, {}, false};
    e.text = std::string(utf8);
    queue_.push_back(std::move(e));
}

void Input::BeginFrame() {
    // Edges are cleared before events apply, so a press and release queued together leave both
    // flags set and held false.
    for (auto& k : keys_) k.NewFrame();
    pointer_.NewFrame();
    text_.clear();
    for (const RawEvent& e : queue_) {
        switch (e.kind) {
            case Kind::Key: keys_[Index(e.key)].Apply(e.down); break;
            case Kind::Pointer:
                pointerPosition_ = e.position;
                // Tested before Apply changes held; a repeated down keeps the first position.
                if (e.down && !pointer_.held) pressPosition_ = e.position;
                pointer_.Apply(e.down);
                break;
            case Kind::Move: pointerPosition_ = e.position; break;
            case Kind::Text: text_ += e.text; break;
        }
    }
    keys_[0] = {};
    queue_.clear();
}

}  // namespace engine
