/*
 * Builds a Box2D revolute joint and keeps its limits and motor in step with the stored settings.
 * Each setter writes its field and then calls ApplyLimits or ApplyMotor, which do nothing while
 * there is no joint; CreateJoint later reads the same fields. Angles are degrees here and radians
 * in Box2D, so they are converted at that border.
 */
#include "engine/physics/hinge_joint2d.hpp"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

void HingeJoint2D::ForgetConfiguration() {
    reference_.Forget();  // the pose at the next creation is the rest pose
    AnchoredJoint2D::ForgetConfiguration();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyLimits();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    // One bad bound rejects the pair, and the earlier limits stay in force.
    if (!IsFinite(limits.min) || !IsFinite(limits.max)) return;
    limits_ = limits;
    ApplyLimits();
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    if (!IsFinite(motor.motorSpeed) || !IsFinite(motor.maxMotorTorque)) return;
    // Only the torque is clamped, so -5 becomes 0. The speed may be negative, which turns the
    // other way.
    motor.maxMotorTorque = std::max(motor.maxMotorTorque, 0.0f);
    motor_ = motor;
    ApplyMotor();
}

// Forget leaves the number in place, so this reports the last measured angle until the next
// creation measures again.
float HingeJoint2D::referenceAngle() const {
    return reference_.degrees();
}

float HingeJoint2D::jointAngle() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

// Runs before the joint is made again, so Take hands the negated angle to the new one: 30 degrees
// becomes -30. The limits are left as they are.
void HingeJoint2D::OnMirrored() {
    reference_.Mirror();
}

void HingeJoint2D::ApplyLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableLimit(useLimits_);
    // Box2D wants lower <= upper; the stored limits stay exactly as given.
    j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
                 std::max(limits_.min, limits_.max) * kDeg2Rad);
}

void HingeJoint2D::ApplyMotor() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other) {
    b2RevoluteJointDef def;
    def.bodyA = &other;
    def.bodyB = &own;
    ResolveAnchors(own, other, def.localAnchorB, def.localAnchorA);
    def.referenceAngle = reference_.Take(own, other);
    def.enableLimit = useLimits_;
    // Limits given as 30 and -10 reach Box2D as -10 to 30, as in ApplyLimits.
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
