#pragma once
// Marks the root of one screen of UI (a menu, a panel over it, a notice) for the keyboard. The
// focus moves over the controls of the topmost active screen only: the one on the canvas drawn
// last, and of screens on one canvas the one deepest in the tree (a panel opened inside a menu).
// Escape calls back (when set), so each screen says what backing out of it means.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class Selectable;

class UiScreen : public Component {
public:
    std::function<void()> back;
    // Where the focus starts; the first control of the screen when not set.
    Handle<Selectable> firstSelected;
};

}  // namespace engine
