/*
 * Tick and Contact can each lead to Explode, which hurts and pushes the limbs in reach, spawns the
 * blast and destroys the grenade. A contact that is no projectile goes to the ProjectileSticking
 * on the same object, if there is one.
 */
#include "game/props/projectile_grenade.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/props/projectile.hpp"
#include "game/props/projectile_sticking.hpp"

namespace Brawlmere {

bool ProjectileGrenade::Tick(Projectile& shot, float dt) {
    timer -= dt;
    if (timer > 0.0f) return false;
    Explode(shot);
    return true;
}

bool ProjectileGrenade::Contact(Projectile& shot, engine::Collider2D& other,
                                engine::Collider2D& own) {
    if (other.gameObject().CompareTag(Projectile::kProjectileTag))
        Explode(shot);
    else if (auto* sticking = GetComponent<ProjectileSticking>())
        sticking->Cling(shot, other, own);
    // No other contact ends a grenade's flight.
    return true;
}

void ProjectileGrenade::Explode(Projectile& shot) {
    // Without a physics service nobody is hurt, but the blast and the destruction still follow.
    if (auto* physics = host().GetService<engine::Physics2D>()) {
        auto& random = host().random;
        for (engine::Collider2D* c : physics->OverlapCircleAll(transform().position(), radius)) {
            engine::GameObject& o = c->gameObject();
            if (auto* limb = o.GetComponent<Limb>()) {
                if (limb->isDeactivated || (limb->character && limb->character->isCustomizeable))
                    continue;
                // Each axis draws its own push on top of the present velocity: a limb moving at
                // (10, 0) ends between (-40, -50) and (60, 50).
                if (limb->rigidbody)
                    limb->rigidbody->SetVelocity(
                        limb->rigidbody->velocity() +
                        engine::Vec2{random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)});
                shot.DamageLimb(*limb, shot.damage, HitCause::Explosion);
            } else if (auto* other = o.GetComponentInParent<Projectile>()) {
                // Emptying the fuse instead of calling Explode keeps neighbouring grenades from
                // setting each other off in an endless recursion.
                if (other != &shot)
                    if (auto* fuse = other->GetComponent<ProjectileGrenade>()) fuse->timer = 0.0f;
            }
        }
    }
    blast.Spawn(host(), transform());
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
