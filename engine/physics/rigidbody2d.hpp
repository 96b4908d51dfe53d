#pragma once
// A body in the physics world, driving or following its object's transform:
// - dynamic bodies are moved by the simulation and write their pose into the object's world
//   transform after each step (parents or not); moving the transform teleports them;
// - kinematic bodies follow their object's transform (set by animation or code) at each step by
//   taking the velocity that reaches it, so contacts see the motion; they keep that velocity when
//   switched to dynamic (a ragdoll going limp carries the animation's swing). Before the first
//   step, and when the object's mirroring flips, a moved transform places the body instead;
// - static bodies never move unless their transform does.
// Angles are degrees and angular velocities degrees per second; Box2D's radians stay inside.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_material2d.hpp"

class b2Body;

namespace engine {

class Physics2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// How the transform shows the body between fixed steps.
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // A body that is not simulated keeps its place and touches nothing.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // With useAutoMass the mass comes from the colliders' density and area; otherwise it is
    // `mass`, spread over the colliders' shapes for the centre of mass and inertia.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool autoMass);
    float inertia() const;
    Vec2 worldCenterOfMass() const;
    // The centre of mass in the body's frame (the object's position and rotation, without its
    // scale). Setting it moves the centre off the shapes' own; the inertia about it is kept.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();

    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    // The material of attached colliders that have none of their own.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The body's own pose (not the interpolated transform).
    Vec2 position() const;
    float rotation() const;
    // Teleports: body and transform at once, no velocity.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    // Kinematic moves: the next step travels there by velocity, so contacts respond; the
    // velocity set before is restored afterwards.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // newton metres
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class TargetJoint2D;
    friend class ContactTracker;

    void Join(Physics2D& physics);
    void Leave();
    void CreateBody();
    void DestroyBody();
    void UpdateMass();
    void ApplyFixtureDensities();
    // The fixed step around Box2D's: pose from the transform before, pose to it after.
    void PreStep(float dt);
    void PostStep();
    bool WritesBack() const;
    bool TransformUntouched() const;
    void WritePose(Vec2 position, float radians);
    void ShowBetweenSteps(float alpha, float dt);
    void MarkSynced();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees per second
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    bool autoMass_ = false;
    std::optional<Vec2> centerOfMass_;  // set by code; otherwise the shapes' own
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    std::shared_ptr<PhysicsMaterial2D> material_;

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    size_t index_ = 0;
    int depth_ = 0;
    uint32_t massVersion_ = 0;  // bumped whenever the mass may have changed (target joints)

    // The transform's world pose as last read or written: anything else means code or
    // animation moved it since.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    uint64_t syncedStamp_ = 0;  // the transform's change count at that reading
    bool fresh_ = true;         // no step yet: a moved transform is a placement, not a motion
    bool mirrored_ = false;     // the object's world scale mirrors it
    bool following_ = false;    // kinematic, moving towards its transform
    bool followedThisStep_ = false;
    bool untouched_ = false;  // scratch for showing poses between steps
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    bool restoreVelocity_ = false;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0.0f;  // radians per second
    // Poses after the last two steps (radians), for interpolation.
    Vec2 previousPosition_, currentPosition_;
    float previousAngle_ = 0.0f, currentAngle_ = 0.0f;
};

}  // namespace engine
