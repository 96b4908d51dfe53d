#pragma once
// Finding a control by name under a screen's root, and pressing it where it is drawn.
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/game_session.hpp"

namespace test {

inline engine::GameObject* FindUnder(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (auto* found = FindUnder(child->gameObject(), name)) return found;
    return nullptr;
}

// Presses and releases the pointer at the control's centre, a frame each, as a player would.
inline void TapWhereDrawn(GameSession& session, engine::GameObject& control) {
    const engine::Vec2 at = engine::GetOrAddRectTransform(control).screenRect().Center();
    session.host().input.QueuePointerButton(at, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(at, false);
    session.Frames(1);
}

}  // namespace test
