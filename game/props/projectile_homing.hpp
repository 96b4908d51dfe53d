#pragma once
// A homing missile: it turns along its flight and steers for one limb of the owner's opponent,
// picked at random the first step it has a target.
#include "engine/core/handle.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class Limb;

class ProjectileHoming : public ProjectileKind {
public:
    // The speed it steers at, per second of physics step.
    float force = 0.0f;
    engine::Handle<Limb> pickedLimb;

    void Steer(Projectile& shot, engine::Rigidbody2D& body, const Character* owner) override;
};

}  // namespace Brawlmere
