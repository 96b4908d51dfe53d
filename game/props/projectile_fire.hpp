#pragma once
// A burning shot: every live limb its heat touches catches fire and carries a copy of the shot's
// own flame (its first child), unless it is a customization dummy.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileFire : public ProjectileKind {
public:
    void Touch(Projectile& shot, Limb& limb) override;
};

}  // namespace Brawlmere
