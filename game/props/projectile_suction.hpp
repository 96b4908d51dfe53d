#pragma once
// A shot that sucks: whatever part of the owner's opponent stays in its intake is ragdolled and
// drawn towards it.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileSuction : public ProjectileKind {
public:
    // The speed it draws at, per second of physics step.
    float force = 0.0f;

    void Stay(Projectile& shot, engine::Collider2D& other, const Character* owner) override;
};

}  // namespace Brawlmere
