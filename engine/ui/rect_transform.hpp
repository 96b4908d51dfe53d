#pragma once
// The layout of a UI element relative to its parent's rectangle, with the semantics of Unity's
// RectTransform: anchors pick a point or a region of the parent (fractions of its size), the
// pivot is the element's own origin, anchoredPosition places the pivot relative to the anchors'
// reference point, and sizeDelta is how much larger the element is than the anchor region.
//
// The object's Transform keeps the hierarchy, and its local rotation and scale turn and scale the
// element about its pivot (so tweened "punch" scales work); its local position is not used.
// The root of a layout is the top Canvas, whose rectangle is the whole screen in canvas units.
// Objects in between without a RectTransform pass their parent's rectangle through unchanged.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_layout.hpp"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Corners' offsets from the anchors (Unity's offsetMin / offsetMax).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // Fills the parent, inset by the given margins (canvas units) on each side.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed size anchored (and pivoted) at one point of the parent, e.g. {1, 1} for the top
    // right corner; position moves it from there.
    void SetFixedSize(Vec2 anchor, Vec2 size, Vec2 position = {});

    // This element's layout inside a parent's.
    RectLayout LayoutIn(const RectLayout& parent) const;

    // Laid out for the host's current screen (walks up to the canvas).
    RectLayout Layout() const;
    RectLayout Layout(Vec2 screenSize) const;
    // Size in canvas units (Unity's rect.size) and the screen bounding box in pixels.
    Vec2 size() const;
    Rect screenRect() const { return Layout().ScreenBounds(); }
    bool ContainsScreenPoint(Vec2 screenPoint) const {
        return Layout().ContainsScreenPoint(screenPoint);
    }
};

// The layout of any object of a UI tree for a screen of the given size; objects outside every
// canvas are laid out against the screen itself at one pixel per unit.
RectLayout LayoutOf(const GameObject& object, Vec2 screenSize);

// A new object with a RectTransform, the usual way to build UI.
GameObject& CreateUiObject(Host& host, std::string name, Transform* parent);
RectTransform& GetOrAddRectTransform(GameObject& object);

}  // namespace engine
