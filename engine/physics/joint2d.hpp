#pragma once
// The base of 2D joints. A joint ties the Rigidbody2D on its own object to `connectedBody`, or
// to a fixed point in the world when there is none. The Box2D joint exists while both bodies do
// and is made again when a body comes back (re-enabled) or the geometry Box2D fixed at creation
// changes (anchors, the objects' scale, a mirror flip).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics2D;
class Rigidbody2D;

class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two connected bodies collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // True while the joint acts in the physics world.
    bool isActive() const { return joint_ != nullptr; }
    // What the joint did in the last step (newtons, newton metres).
    Vec2 reactionForce() const;
    float reactionTorque() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Builds the Box2D joint between own and other (the world anchor body when unconnected).
    virtual b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) = 0;
    // Once per fixed step while the joint exists.
    virtual void StepSync() {}
    // The own object's mirroring flipped (its world scale changed sign on one axis).
    virtual void OnMirrored() {}
    // The joint is set up afresh (enabled, or connected to another body): anchors and reference
    // angles taken from the pose at creation are taken again next time.
    virtual void ForgetConfiguration() {}
    // Joints without a second body (the target joint) always use the world anchor body.
    virtual bool UsesConnectedBody() const { return true; }
    // A property Box2D fixes at creation changed: make the joint again.
    void Recreate();
    b2Joint* joint() const { return joint_; }
    // The world position of a point given in an object's local space, or of a world point.
    static Vec2 WorldPoint(const Rigidbody2D* body, Vec2 point);

private:
    friend class Physics2D;

    void Join(Physics2D& physics);
    void Leave();
    void TryCreate();
    void DestroyJoint();
    void Step();
    void OnJointLost();

    Handle<Rigidbody2D> connected_;
    bool connectedSet_ = false;  // a body was given: losing it must not pin the joint to the world
    bool enableCollision_ = false;

    Physics2D* physics_ = nullptr;
    b2Joint* joint_ = nullptr;
    size_t index_ = 0;
    bool waiting_ = false;  // on the physics world's list of joints still to make
    Vec2 ownScale_;
    Vec2 connectedScale_;
    bool warned_ = false;
};

}  // namespace engine
