#pragma once
// Where a UI element sits once laid out: its rectangle in its own space and the map from that
// space to screen pixels. Passed down the hierarchy while drawing and ray casting.
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

struct RectLayout {
    // In the element's own space (canvas units), relative to its pivot: x, y is the bottom-left
    // corner, so a centred pivot gives x = -width / 2.
    Rect rect;
    // Own space to screen pixels (origin at the bottom left).
    Affine2 toScreen;
    // Screen pixels per canvas unit of the canvas the element belongs to.
    float canvasScale = 1.0f;

    // The four corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    void ScreenCorners(Vec2 out[4]) const {
        out[0] = toScreen.Apply({rect.x, rect.y});
        out[1] = toScreen.Apply({rect.x + rect.width, rect.y});
        out[2] = toScreen.Apply({rect.x + rect.width, rect.y + rect.height});
        out[3] = toScreen.Apply({rect.x, rect.y + rect.height});
    }
    // The screen-space bounding box.
    Rect ScreenBounds() const {
        Vec2 c[4];
        ScreenCorners(c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vec2& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Whether a screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screenPoint) const {
        if (std::fabs(toScreen.Determinant()) < 1e-12f) return false;
        return rect.Contains(toScreen.Inverse().Apply(screenPoint));
    }
};

}  // namespace engine
