/*
 * Stores the outlines of a polygon collider and hands them to the shape builder in body space.
 * Edits replace whole paths and then call ShapeChanged, while BuildShapes reads whatever paths are
 * current.
 */
#include "engine/physics/polygon_collider2d.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/shape_builder.hpp"

namespace engine {

PolygonCollider2D::PolygonCollider2D() {
    // A pentagon one unit across, like a fresh polygon collider without a sprite.
    std::vector<Vec2> pentagon;
    // Runs counterclockwise from the top: i = 0 is at 90 degrees, about (0, 0.5), and i = 1 at 162
    // degrees.
    for (int i = 0; i < 5; ++i) {
        const float a = (90.0f + 72.0f * static_cast<float>(i)) * kDeg2Rad;
        pentagon.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    paths_.push_back(std::move(pentagon));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    SetPath(0, std::move(points));
}

void PolygonCollider2D::SetPathCount(int count) {
    // points() reads the front path unchecked, so one must remain. Shrinking drops paths from the
    // end; growing adds empty ones, which BuildShapes skips.
    paths_.resize(static_cast<size_t>(std::max(count, 1)));
    ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vec2> kNone;
    if (index < 0 || index >= pathCount()) return kNone;
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= pathCount()) {
        log::Warning("polygon collider on \"", gameObject().name(), "\": no path ", index, " (",
                     pathCount(), " paths)");
        return;
    }
    paths_[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const {
    std::vector<Vec2> outline;
    for (const auto& path : paths_) {
        if (path.empty()) continue;
        outline.clear();
        // The offset is added before the transform, so it is carried along by it like the points.
        for (Vec2 p : path) outline.push_back(toBody.Apply(p + offset()));
        shapes.AddOutline(outline);
    }
}

}  // namespace engine
