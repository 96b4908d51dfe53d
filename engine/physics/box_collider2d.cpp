#include "engine/physics/box_collider2d.hpp"

#include "engine/physics/shape_builder.hpp"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const {
    // Corners through the full matrix: under a skewing parent the box stays exact as a
    // parallelogram, and a mirror just flips the winding (the hull puts it right).
    const Vec2 h = size_ * 0.5f;
    const Vec2 c = offset();
    const Vec2 corners[4] = {toBody.Apply(c + Vec2{-h.x, -h.y}), toBody.Apply(c + Vec2{h.x, -h.y}),
                             toBody.Apply(c + Vec2{h.x, h.y}), toBody.Apply(c + Vec2{-h.x, h.y})};
    shapes.AddConvex(corners);
}

}  // namespace engine
