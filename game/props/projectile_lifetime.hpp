#pragma once
// A short-lived shot (a flame): it burns out a moment after it is fired, if nothing ends it first.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileLifetime : public ProjectileKind {
public:
    float seconds = 0.0f;

    void Launch(Projectile& shot, engine::Rigidbody2D* body) override;
};

}  // namespace Brawlmere
