#pragma once
// A freezing shot: the limb it wounds freezes.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileFreezer : public ProjectileKind {
public:
    void Wound(Projectile& shot, Limb& limb) override;
};

}  // namespace Brawlmere
