#pragma once
// A ricocheting shot: it bounces off the arena a few times, with a ricochet's sound, before a
// contact with the arena ends its flight.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileRicochet : public ProjectileKind {
public:
    // Bounces off the arena left.
    int bounces = 0;

    bool Land(Projectile& shot, engine::GameObject& other, engine::Collider2D& own) override;
};

}  // namespace Brawlmere
