#pragma once
// Holds two bodies in the relative pose they had when the joint was made (Box2D's weld joint).
// A frequency above zero makes the angular hold springy.
#include "engine/physics/anchored_joint2d.hpp"
#include "engine/physics/joint_reference_angle.hpp"

namespace engine {

class FixedJoint2D : public AnchoredJoint2D {
public:
    float frequency() const { return frequency_; }  // hertz; 0 is rigid
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    float referenceAngle() const;  // degrees

protected:
    void ForgetConfiguration() override;
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;
    void OnMirrored() override { reference_.Mirror(); }

private:
    void ApplySpring();

    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
    JointReferenceAngle reference_;
};

}  // namespace engine
