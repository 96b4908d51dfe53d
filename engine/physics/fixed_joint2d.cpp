/*
 * Builds a Box2D weld joint between the own body and the other one and tunes its spring. The
 * setters store their value first and then push it to a live joint. Without one, the value waits
 * in its field until CreateJoint copies it into the definition.
 */
#include "engine/physics/fixed_joint2d.hpp"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {

// Negative, NaN and infinite input all become 0: -2 gives 0, 3 stays 3.
float NonNegative(float v) {
    return IsFinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

void FixedJoint2D::ForgetConfiguration() {
    reference_.Forget();  // the pose at the next creation is the rest pose
    AnchoredJoint2D::ForgetConfiguration();
}

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = NonNegative(hertz);
    ApplySpring();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = NonNegative(ratio);
    ApplySpring();
}

float FixedJoint2D::referenceAngle() const {
    return reference_.degrees();
}

void FixedJoint2D::ApplySpring() {
    auto* j = static_cast<b2WeldJoint*>(joint());
    if (!j) return;
    float stiffness = 0.0f, damping = 0.0f;
    // The result depends on the inertia of both bodies, so it is worked out from the live joint's
    // pair.
    b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other) {
    b2WeldJointDef def;
    def.bodyA = &other;
    // Own is body B: Box2D measures B minus A, which matches the own minus other that Take
    // returns.
    def.bodyB = &own;
    ResolveAnchors(own, other, def.localAnchorB, def.localAnchorA);
    def.referenceAngle = reference_.Take(own, other);
    // Zero frequency gives zero stiffness: Box2D's rigid weld.
    b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &other, &own);
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
