/*
 * Keeps a list of the limbs inside the shot's trigger area and wounds them when the shot lands.
 * Touch adds a limb and Leave takes it out, so the list is current when Land walks it. Land then
 * spawns the blast and returns false, leaving the shot's removal to the projectile.
 */
#include "game/props/projectile_explosive.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

void ProjectileExplosive::Touch(Projectile&, Limb& limb) {
    // One limb may enter more than once; listing it twice would wound it twice.
    const bool listed =
        std::any_of(limbsToExplode.begin(), limbsToExplode.end(),
                    [&](const engine::Handle<Limb>& h) { return h.get() == &limb; });
    if (!listed) limbsToExplode.emplace_back(&limb);
}

void ProjectileExplosive::Leave(Projectile&, engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(kLimbTag)) return;
    const Limb* limb = other.gameObject().GetComponent<Limb>();
    std::erase_if(limbsToExplode,
                  [&](const engine::Handle<Limb>& h) { return !h || h.get() == limb; });
}

bool ProjectileExplosive::Land(Projectile& shot, engine::GameObject&, engine::Collider2D&) {
    auto& random = host().random;
    // A limb struck by the shot itself goes through HitLimb first, so with damage 1 it can take 1
    // on contact and 1 more here.
    for (const engine::Handle<Limb>& handle : limbsToExplode) {
        Limb* limb = handle.get();
        if (!limb) continue;
        if (limb->rigidbody)
            limb->rigidbody->SetVelocity(
                limb->rigidbody->velocity() +
                engine::Vec2{random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)});
        if (!limb->character || !limb->character->isCustomizeable)
            shot.DamageLimb(*limb, shot.damage, HitCause::Explosion);
    }
    blast.Spawn(host(), transform());
    // Its flight ends as any bullet's.
    return false;
}

}  // namespace Brawlmere
