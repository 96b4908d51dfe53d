#pragma once
// A pin between two bodies, optionally with angle limits and a motor. The joint angle is the own
// body's rotation relative to the connected one, minus the reference angle they had when the
// joint was made. Limits are degrees and may change at any time (a ragdoll mirrors them when it
// turns around); a mirror flip of the object negates the reference angle to match.
#include "engine/physics/anchored_joint2d.hpp"
#include "engine/physics/joint_reference_angle.hpp"

namespace engine {

struct JointAngleLimits2D {
    float min = 0.0f;    // degrees
    float max = 359.0f;  // degrees

    // The limits seen in a mirror: [-max, -min]. Mirroring twice gives back the same numbers.
    constexpr JointAngleLimits2D Mirrored() const { return {-max, -min}; }
    constexpr bool operator==(const JointAngleLimits2D&) const = default;
};

struct JointMotor2D {
    float motorSpeed = 0.0f;          // degrees per second
    float maxMotorTorque = 10000.0f;  // newton metres
    constexpr bool operator==(const JointMotor2D&) const = default;
};

class HingeJoint2D : public AnchoredJoint2D {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor2D& motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);

    float referenceAngle() const;  // degrees
    float jointAngle() const;      // degrees
    float jointSpeed() const;      // degrees per second

protected:
    void ForgetConfiguration() override;
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other) override;
    void OnMirrored() override;

private:
    void ApplyLimits();
    void ApplyMotor();

    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
    JointReferenceAngle reference_;
};

}  // namespace engine
