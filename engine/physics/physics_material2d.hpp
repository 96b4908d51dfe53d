#pragma once
// Surface properties shared by any number of colliders (held through std::shared_ptr). A change
// reaches every collider using the material at the next physics step.
#include <cmath>
#include <cstdint>

namespace engine {

class PhysicsMaterial2D {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness) {
        SetFriction(friction);
        SetBounciness(bounciness);
    }

    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    // Negative or non-finite values would trip Box2D; they read as zero.
    void SetFriction(float value) {
        friction_ = std::isfinite(value) && value > 0.0f ? value : 0.0f;
        ++version_;
    }
    void SetBounciness(float value) {
        bounciness_ = std::isfinite(value) && value > 0.0f ? value : 0.0f;
        ++version_;
    }

    // Bumped by every change, so colliders notice without a list of users.
    uint32_t version() const { return version_; }

private:
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    uint32_t version_ = 0;
};

}  // namespace engine
