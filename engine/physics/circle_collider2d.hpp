#pragma once
// A circle of `radius` around `offset`. Under non-uniform scale it stays a circle sized by the
// larger axis, as in Unity.
#include "engine/physics/collider2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
