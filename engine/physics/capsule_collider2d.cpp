/*
 * Builds a capsule from two end circles joined by a rectangle, or a single circle when the
 * straight part is negligible.
 */
#include "engine/physics/capsule_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/shape_builder.hpp"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const Vec2 axisLocal = vertical ? Vec2{0, 1} : Vec2{1, 0};
    const Vec2 acrossLocal = vertical ? Vec2{1, 0} : Vec2{0, 1};
    const Vec2 axis = toBody.ApplyVector(axisLocal);
    const Vec2 across = toBody.ApplyVector(acrossLocal);
    const float length = std::fabs(vertical ? size_.y : size_.x) * axis.Length();
    const float width = std::fabs(vertical ? size_.x : size_.y) * across.Length();
    // A vertical 0.5 by 1 capsule at unit scale gets radius 0.25 and halfSegment 0.25: the circles
    // sit 0.25 from the centre and reach 0.5.
    const float radius = 0.5f * width;
    const float halfSegment = 0.5f * length - radius;
    const Vec2 center = toBody.Apply(offset());
    // A straight part no longer than Box2D's slop would give a degenerate box.
    if (halfSegment <= 0.5f * b2_linearSlop) {
        shapes.AddCircle(center, std::max(radius, 0.5f * length));
        return;
    }
    const Vec2 u = axis.Normalized();
    // Perpendicular to the axis even under a skewing parent, where `across` may not be; that
    // vector supplies only the width.
    const Vec2 n{-u.y, u.x};
    shapes.AddCircle(center + u * halfSegment, radius);
    shapes.AddCircle(center - u * halfSegment, radius);
    const Vec2 body[4] = {
        center + u * halfSegment + n * radius, center - u * halfSegment + n * radius,
        center - u * halfSegment - n * radius, center + u * halfSegment - n * radius};
    shapes.AddConvex(body);
}

}  // namespace engine
