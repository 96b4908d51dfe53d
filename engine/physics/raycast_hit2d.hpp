#pragma once
// The result of a physics query along a ray. Empty (false) when nothing was hit.
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Handle<Rigidbody2D> rigidbody;  // the collider's body, if it has one
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // of the ray's length

    explicit operator bool() const { return collider.get() != nullptr; }
    Transform* transform() const;
};

}  // namespace engine
