#pragma once
// A rectangle of `size` around `offset` in the object's local space.
#include "engine/physics/collider2d.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const Affine2& toBody, ShapeBuilder& shapes) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
