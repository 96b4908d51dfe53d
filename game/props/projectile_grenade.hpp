#pragma once
// A grenade: it bounces about until its fuse burns down, or until it meets another shot, and
// goes off over every live limb within its radius, setting off the grenades there on the next
// frame. A sticky one clings where its edge meets a limb or the arena (ProjectileSticking).
#include "game/props/projectile_blast.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileGrenade : public ProjectileKind {
public:
    // Seconds left on the fuse.
    float timer = 0.0f;
    float radius = 0.6f;
    ProjectileBlast blast;

    void Explode(Projectile& shot);

    bool Tick(Projectile& shot, float dt) override;
    bool Contact(Projectile& shot, engine::Collider2D& other, engine::Collider2D& own) override;
};

}  // namespace Brawlmere
