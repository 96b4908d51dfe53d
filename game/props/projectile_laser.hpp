#pragma once
// A bolt of light: it flies without gravity, and a melee weapon that parries it puts it out.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileLaser : public ProjectileKind {
public:
    void Launch(Projectile& shot, engine::Rigidbody2D* body) override;
    bool Parried(Projectile& shot) override;
};

}  // namespace Brawlmere
