#pragma once
// What a component learns about a collision in OnCollisionEnter2D / Stay / Exit. As in Unity,
// `collider` is the other object's collider and `otherCollider` the receiver's own; normals point
// from the other collider towards the receiver, and velocities are the other's relative to the
// receiver's. The pointers are valid for the duration of the call.
#include <array>
#include <span>

#include "engine/core/math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
    Vec2 relativeVelocity;    // of the two surfaces at the point
};

struct Collision2D {
    static constexpr int kMaxContacts = 8;

    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // the receiver's
    Rigidbody2D* rigidbody = nullptr;     // the other's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec2 relativeVelocity;             // linear velocity of the other body minus the receiver's

    int contactCount = 0;
    std::array<ContactPoint2D, kMaxContacts> points{};

    const ContactPoint2D& GetContact(int index) const { return points[static_cast<size_t>(index)]; }
    std::span<const ContactPoint2D> contacts() const {
        return {points.data(), static_cast<size_t>(contactCount)};
    }
    Transform* transform() const;
};

}  // namespace engine
