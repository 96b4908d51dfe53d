#pragma once
// Pulls a point of the body (`anchor`, local space) towards a world `target` like a spring of
// the given frequency and damping ratio, with at most maxForce (Box2D's mouse joint).
#include "engine/physics/joint2d.hpp"

namespace engine {

class TargetJoint2D : public Joint2D {
public:
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 target() const { return target_; }
    void SetTarget(Vec2 target);
    // With autoConfigureTarget the target starts where the anchor is when the joint is made.
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void SetAutoConfigureTarget(bool value) { autoConfigureTarget_ = value; }
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float frequency() const { return frequency_; }  // hertz
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;
    void StepSync() override;
    bool UsesConnectedBody() const override { return false; }

private:
    void ApplySpring();

    Vec2 anchor_;
    Vec2 target_;
    bool targetSet_ = false;
    bool autoConfigureTarget_ = true;
    float maxForce_ = 1000.0f;
    float frequency_ = 5.0f;
    float dampingRatio_ = 1.0f;
    uint32_t springMassVersion_ = 0;
};

}  // namespace engine
