/*
 * Manages the life of a Box2D joint on behalf of the joint types derived from it. Join registers
 * with the physics world and tries to create the joint; if a body is missing, the joint stays on
 * the waiting list and is tried again at each flush and step. Once the joint exists, Step watches
 * the scales it was built with and rebuilds it when they change. Leave undoes all of this and may
 * be called repeatedly, since a null physics_ means it has already left.
 */
#include "engine/physics/joint2d.hpp"

#include <box2d/box2d.h>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

Joint2D::~Joint2D() {
    Leave();
}

void Joint2D::OnEnable() {
    ForgetConfiguration();
    // Without the service nothing is joined yet; Physics2D::Adopt picks the joint up later.
    if (auto* physics = host().GetService<Physics2D>()) Join(*physics);
}
void Joint2D::OnDisable() {
    Leave();
}
void Joint2D::OnDestroy() {
    Leave();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // Remembers that a body was asked for, because the handle alone cannot tell a lost body from
    // none.
    connectedSet_ = body != nullptr;
    ForgetConfiguration();
    Recreate();
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    Recreate();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_ || !physics_) return {};
    // Box2D divides its impulse by the step time: with a step of 0.02 s the factor is 50, so an
    // impulse of 2 gives 100 newtons.
    return FromB2(joint_->GetReactionForce(1.0f / physics_->lastStep()));
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !physics_) return 0.0f;
    return joint_->GetReactionTorque(1.0f / physics_->lastStep());
}

Vec2 Joint2D::WorldPoint(const Rigidbody2D* body, Vec2 point) {
    return body ? body->transform().TransformPoint(point) : point;
}

void Joint2D::Join(Physics2D& physics) {
    if (physics_ || gameObject().destroyRequested()) return;
    physics_ = &physics;
    physics.AddJoint(*this);
    physics.MarkWaiting(*this);
    TryCreate();
}

void Joint2D::Leave() {
    if (!physics_) return;
    // Must come before physics_ is cleared, as it needs the world. It also puts the joint on the
    // waiting list, which RemoveJoint then cleans up.
    DestroyJoint();
    physics_->RemoveJoint(*this);
    physics_ = nullptr;
}

void Joint2D::Recreate() {
    if (!physics_) return;
    DestroyJoint();
    TryCreate();
}

void Joint2D::TryCreate() {
    if (!physics_ || joint_) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body_) {
        if (!own && !warned_) {
            warned_ = true;
            log::Warning("joint on \"", gameObject().name(),
                         "\" needs a Rigidbody2D on its object");
        }
        return;  // tried again each step until the body exists
    }
    b2Body* other = &physics_->anchorBody();
    Rigidbody2D* connected = nullptr;
    if (UsesConnectedBody() && connectedSet_) {
        connected = connected_.get();
        if (!connected || !connected->body_) return;
        other = connected->body_;
    }
    // Box2D requires two different bodies.
    if (other == own->body_) {
        if (!warned_) {
            warned_ = true;
            log::Warning("joint on \"", gameObject().name(), "\" connects its body to itself");
        }
        return;
    }
    // Step compares against these scales, so they must be those the joint is built with.
    ownScale_ = own->transform().lossyScale();
    connectedScale_ = connected ? connected->transform().lossyScale() : Vec2{1.0f, 1.0f};
    joint_ = CreateJoint(physics_->world(), *own->body_, *other);
    // Lets JointWatcher find this component when Box2D drops the joint along with a body.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    b2Joint* joint = joint_;
    joint_ = nullptr;
    physics_->world().DestroyJoint(joint);
    physics_->MarkWaiting(*this);
}

// Box2D is already destroying the joint here, so only the pointer is dropped; calling DestroyJoint
// would free it twice.
void Joint2D::OnJointLost() {
    joint_ = nullptr;
    if (physics_) physics_->MarkWaiting(*this);
}

void Joint2D::Step() {
    if (!joint_) {
        TryCreate();
        return;
    }
    // Both bodies exist while the joint does (Box2D removes it with either).
    auto* own = reinterpret_cast<Rigidbody2D*>(UserData(joint_->GetBodyB()));
    auto* other = reinterpret_cast<Rigidbody2D*>(UserData(joint_->GetBodyA()));
    const Vec2 ownScale = own ? own->transform().lossyScale() : ownScale_;
    const Vec2 otherScale = other ? other->transform().lossyScale() : Vec2{1.0f, 1.0f};
    if (ownScale != ownScale_ || otherScale != connectedScale_) {
        // Anchors live in scaled local space; Box2D keeps them unscaled, so make it again.
        const bool wasMirrored = ownScale_.x * ownScale_.y < 0.0f;
        // The sign of x times y tells a mirror from a turn: (1, 1) to (-1, 1) flips it, while (1,
        // 1) to (-1, -1) does not. This must run before Recreate, which reads the reference angle.
        if ((ownScale.x * ownScale.y < 0.0f) != wasMirrored) OnMirrored();
        Recreate();
        return;
    }
    StepSync();
}

}  // namespace engine
