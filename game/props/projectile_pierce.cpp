#include "game/props/projectile_pierce.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

bool ProjectilePierce::Contact(Projectile& shot, engine::Collider2D& other,
                               engine::Collider2D& own) {
    if (limbs <= 0 || shot.itemIsThrowable() || !other.gameObject().CompareTag(kLimbTag))
        return false;
    auto* limb = other.gameObject().GetComponent<Limb>();
    if (!limb) return false;
    shot.HitLimb(*limb, own);
    --limbs;
    // The contact has already been solved: the shot gets back the flight it had before it, and
    // this limb no longer stands in its way.
    if (engine::Rigidbody2D* body = shot.rigidbody.get()) {
        body->SetVelocity(shot.heading * shot.speed);
        body->SetAngularVelocity(0.0f);
    }
    if (auto* physics = host().GetService<engine::Physics2D>(); physics && limb->collider)
        IgnorePairs(*physics, CollidersInTree(shot.gameObject()), {limb->collider});
    return true;
}

}  // namespace Brawlmere
