/*
 * Builds one circle at the transformed offset, its radius multiplied by the longer of (a, b) and
 * (c, d): scales 2 and 3 turn 0.5 into 1.5.
 */
#include "engine/physics/circle_collider2d.hpp"

#include <algorithm>

#include "engine/physics/shape_builder.hpp"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const {
    const float scale =
        std::max(Vec2{toBody.a, toBody.b}.Length(), Vec2{toBody.c, toBody.d}.Length());
    shapes.AddCircle(toBody.Apply(offset()), radius_ * scale);
}

}  // namespace engine
