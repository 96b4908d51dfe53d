#include "engine/physics/joint_reference_angle.hpp"

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

namespace {

// From the transform: a kinematic body may still be a step behind its object.
float RotationOf(const b2Body& body) {
    const auto* rb = reinterpret_cast<const Rigidbody2D*>(UserData(&body));
    return rb ? rb->transform().rotation() : body.GetAngle() * kRad2Deg;
}

}  // namespace

float JointReferenceAngle::Take(const b2Body& own, const b2Body& other) {
    if (!set_) {
        radians_ = (RotationOf(own) - RotationOf(other)) * kDeg2Rad;
        set_ = true;
    }
    return radians_;
}

}  // namespace engine
