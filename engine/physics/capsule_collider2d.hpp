#pragma once
// A rectangle with round ends: `size` is the whole extent, and the rounded ends lie along
// `direction`. When the long side is not longer than the short one it is a circle. Box2D has no
// capsule, so it is two circles and a box on the same body, reported as one collider.
#include "engine/physics/collider2d.hpp"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
