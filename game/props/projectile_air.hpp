#pragma once
// An air blast: a still area that lives a moment. Whatever its owner's blast sweeps is pushed away
// from the blower: a fighter's limbs are ragdolled, never hurt; a shot in it falls and may hit
// its thrower, a thrown thing turns back.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileAir : public ProjectileKind {
public:
    float force = 0.0f;

    void Launch(Projectile& shot, engine::Rigidbody2D* body) override;
    bool Flies() const override { return false; }
    bool IgnoresContacts() const override { return true; }
    bool Enter(Projectile& shot, engine::Collider2D& other) override;

private:
    void Blow(Projectile& shot, engine::Collider2D& other);
};

}  // namespace Brawlmere
