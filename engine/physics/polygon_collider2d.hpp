#pragma once
// One or more closed outlines (paths) in the object's local space, moved by `offset`. Convex
// outlines become one shape (split in fans past eight vertices); concave ones are triangulated.
#include <span>
#include <vector>

#include "engine/physics/collider2d.hpp"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    // Path 0, the usual single outline.
    const std::vector<Vec2>& points() const { return paths_.front(); }
    void SetPoints(std::vector<Vec2> points);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // At least one path always exists; setting count 0 leaves one empty path.
    void SetPathCount(int count);
    const std::vector<Vec2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace engine
