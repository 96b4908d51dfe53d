/*
 * Drives a Box2D mouse joint that drags an anchor on the body towards a world target. Settings are
 * stored in the component and, when a joint exists, also passed to it, so they can be set before
 * the joint is made and survive its being remade. The spring constants depend on body mass, so
 * StepSync compares the body's mass version with the one last used and resizes the spring when
 * they differ.
 */
#include "engine/physics/target_joint2d.hpp"

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {

// NaN, infinities and negative values all become zero.
float NonNegative(float v) {
    return IsFinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

void TargetJoint2D::SetAnchor(Vec2 anchor) {
    if (!IsFinite(anchor)) return;
    anchor_ = anchor;
    // A mouse joint fixes its body anchor at creation, so a new anchor needs a new joint.
    Recreate();
}

void TargetJoint2D::SetTarget(Vec2 target) {
    if (!IsFinite(target)) return;
    target_ = target;
    targetSet_ = true;
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(ToB2(target));
}

void TargetJoint2D::SetMaxForce(float force) {
    maxForce_ = NonNegative(force);
    if (auto* j = static_cast<b2MouseJoint*>(joint())) {
        j->SetMaxForce(maxForce_);
        // Box2D does not wake the body for a new force limit, and a sleeping one would not respond
        // to it.
        j->GetBodyB()->SetAwake(true);
    }
}

void TargetJoint2D::SetFrequency(float hertz) {
    frequency_ = NonNegative(hertz);
    ApplySpring();
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = NonNegative(ratio);
    ApplySpring();
}

void TargetJoint2D::ApplySpring() {
    auto* j = static_cast<b2MouseJoint*>(joint());
    if (!j) return;
    float stiffness = 0.0f, damping = 0.0f;
    // Stiffness is mass * w^2 and damping 2 * mass * ratio * w, with w = 2 * pi * frequency. For 5
    // Hz, ratio 1 and a 1 kg body against a static one: w is about 31.4, stiffness 987, damping
    // 62.8.
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    if (const auto* rb = reinterpret_cast<const Rigidbody2D*>(UserData(j->GetBodyB())))
        springMassVersion_ = rb->massVersion_;
}

void TargetJoint2D::StepSync() {
    // The spring is sized by the body's mass; follow a changed mass.
    auto* j = static_cast<b2MouseJoint*>(joint());
    // Needs a live joint.
    const auto* rb = reinterpret_cast<const Rigidbody2D*>(UserData(j->GetBodyB()));
    if (rb && rb->massVersion_ != springMassVersion_) ApplySpring();
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other) {
    const auto* rb = reinterpret_cast<const Rigidbody2D*>(UserData(&own));
    const Vec2 worldAnchor = WorldPoint(rb, anchor_);
    // Until SetTarget is called, each new joint puts the target back on the anchor, so it starts
    // with no pull.
    if (autoConfigureTarget_ && !targetSet_) target_ = worldAnchor;
    b2MouseJointDef def;
    def.bodyA = &other;
    def.bodyB = &own;
    def.target = ToB2(worldAnchor);  // Box2D takes the body's anchor from the first target
    def.maxForce = maxForce_;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &other, &own);
    auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
    if (!joint) return nullptr;
    joint->SetTarget(ToB2(target_));
    if (rb) springMassVersion_ = rb->massVersion_;
    return joint;
}

}  // namespace engine
