#pragma once
// A shot that explodes on impact (a rocket, a cocktail): the live limbs inside its blast area when
// its flight ends are thrown about and wounded.
#include <vector>

#include "engine/core/handle.hpp"
#include "game/props/projectile_blast.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileExplosive : public ProjectileKind {
public:
    // The live limbs inside its blast area now.
    std::vector<engine::Handle<Limb>> limbsToExplode;
    ProjectileBlast blast;

    void Touch(Projectile& shot, Limb& limb) override;
    void Leave(Projectile& shot, engine::Collider2D& other) override;
    bool Land(Projectile& shot, engine::GameObject& other, engine::Collider2D& own) override;
};

}  // namespace Brawlmere
