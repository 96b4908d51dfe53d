#pragma once
// A shot that goes through (a sniper's round): it wounds the first limbs it meets and flies on at
// the speed it had, until a limb past those stops it as any bullet's flight ends.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectilePierce : public ProjectileKind {
public:
    // Limbs it goes through before the next one stops it.
    int limbs = 0;

    bool Contact(Projectile& shot, engine::Collider2D& other, engine::Collider2D& own) override;
};

}  // namespace Brawlmere
