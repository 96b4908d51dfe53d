#pragma once
// The controls a pointer could press right now: every active, interactable control drawn by an
// enabled canvas and not covered at its centre by what lies on top, with its object's name, its
// caption and where it is on the screen. Tools that
// drive the game from outside find buttons by name through this.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Selectable;
class UiService;

struct InteractableElement {
    Selectable* control = nullptr;
    std::string name;
    std::string text;  // the first text under the control; empty without one
    Rect screenRect;   // pixels, origin bottom left
};

// In drawing order (what is drawn later lies on top).
std::vector<InteractableElement> InteractableElements(const UiService& ui, Vec2 screenSize);

}  // namespace engine
