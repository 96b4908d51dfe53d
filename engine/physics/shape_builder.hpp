#pragma once
// Collects a collider's Box2D shapes in its body's frame. Box2D asserts on degenerate input
// (fewer than three distinct vertices, no area, more than eight vertices, zero radius), so every
// shape is checked here and refused rather than handed over.
#include <box2d/box2d.h>

#include <span>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class ShapeBuilder {
public:
    using Shape = std::variant<b2PolygonShape, b2CircleShape>;

    // A convex outline in either winding (the hull is taken); split into fans of at most
    // b2_maxPolygonVertices. False when nothing usable was left.
    bool AddConvex(std::span<const Vec2> points);
    // A simple outline, convex or concave: convex ones stay whole, concave ones are triangulated.
    bool AddOutline(std::span<const Vec2> points);
    bool AddCircle(Vec2 center, float radius);

    const std::vector<Shape>& shapes() const { return shapes_; }
    int rejected() const { return rejected_; }

    // Counter-clockwise hull with near-duplicate points welded and collinear points dropped.
    static std::vector<Vec2> ConvexHull(std::span<const Vec2> points);
    static bool IsConvex(std::span<const Vec2> points);

private:
    bool AddHullPiece(std::span<const Vec2> hull);

    std::vector<Shape> shapes_;
    int rejected_ = 0;
};

}  // namespace engine
