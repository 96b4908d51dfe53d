/*
 * While a collider of the opponent stays inside, each Stay call ragdolls the opponent and adds a
 * little velocity towards the shot. As it adds instead of setting, the pull builds up over the
 * steps. No owner, or a customization dummy as owner, means no target.
 */
#include "game/props/projectile_suction.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

void ProjectileSuction::Stay(Projectile& shot, engine::Collider2D& other, const Character* owner) {
    if (force == 0.0f) return;
    Character* target = owner && !owner->isCustomizeable ? owner->opponent.get() : nullptr;
    if (!target) return;
    // The collider may belong to a part deep in the tree, so its topmost ancestor is compared with
    // the opponent.
    engine::Transform* root = &other.transform();
    while (root->parent()) root = root->parent();
    if (root != &target->transform()) return;
    target->Ragdoll();
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || body->bodyType() == engine::RigidbodyType2D::Static) return;
    body->SetVelocity(body->velocity() +
                      (shot.transform().position() - body->position()).Normalized() * force *
                          host().time.fixedDeltaTime);
}

}  // namespace Brawlmere
