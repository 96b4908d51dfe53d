#pragma once
// The shapes of the breakable props: each prop's outline and the pieces it breaks into, in the
// pixels of its picture (origin at the bottom left, y up). Pictures paint them; templates take
// their colliders and where each piece sits from them, so the pieces line up with the whole.
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere::art {

// Props are drawn at the fighter's scale.
inline constexpr float kPropPixelsPerUnit = 160.0f;

struct PropPiece {
    std::vector<engine::Vec2> cut;  // the region of the whole that is this piece
    engine::Rect bounds;            // the piece's pixels (cut and outline together), padded
    engine::Vec2 centre;            // its centre of area
    float radius = 0.0f;            // of the circle with its area
};

struct PropShape {
    int width = 0, height = 0;
    engine::Vec2 pivot;              // in pixels: the bottom centre, where the prop stands
    std::vector<engine::Vec2> hull;  // a collider outline of the whole, convex
    std::vector<PropPiece> pieces;
    Shape outline;  // the whole, for painting
};

// "Vase", "Box", "Gift Gem"; nullptr for any other name.
const PropShape* PropShapeOf(std::string_view unlockName);

// A point of the picture in world units from the prop's pivot.
inline engine::Vec2 PropUnits(const PropShape& shape, engine::Vec2 pixel) {
    return (pixel - shape.pivot) / kPropPixelsPerUnit;
}

}  // namespace Brawlmere::art
