#pragma once
// The relative angle a fixed or hinge joint holds as its rest pose: taken from the two objects'
// rotations when the joint is first made, kept when it is made again (a body came back), negated
// when the own object is mirrored, and taken afresh once the joint is set up anew.
#include "engine/core/math.hpp"

class b2Body;

namespace engine {

class JointReferenceAngle {
public:
    // Radians, for Box2D's joint definition; measured the first time only.
    float Take(const b2Body& own, const b2Body& other);
    void Forget() { set_ = false; }
    void Mirror() { radians_ = -radians_; }
    float degrees() const { return radians_ * kRad2Deg; }

private:
    float radians_ = 0.0f;
    bool set_ = false;
};

}  // namespace engine
