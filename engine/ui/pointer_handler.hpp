#pragma once
// Pointer events for UI components. The UI service sends them to the nearest enabled component
// implementing this, found from the topmost graphic under the pointer up through its parents.
#include "engine/core/math.hpp"

namespace engine {

struct PointerEventData {
    Vec2 position;       // screen pixels, bottom-left origin
    Vec2 pressPosition;  // where the current press began
    Vec2 delta;          // movement since the last event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    // To the component the press went down on, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the same component it was pressed on.
    virtual void OnPointerClick(const PointerEventData&) {}
    // Every frame the pointer moves while the press is held.
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
