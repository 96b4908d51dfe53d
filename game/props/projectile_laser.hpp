#pragma once
// A bolt of light: it flies without gravity, and a melee weapon that parries it puts it out (with
// the sparks and the clash of any parry).
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileLaser : public ProjectileKind {
public:
    void Launch(Projectile& shot, engine::Rigidbody2D* body) override;
    void Parried(Projectile& shot) override;
};

}  // namespace Brawlmere
