/*
 * Runs an area that pushes things rather than flying into them. Launch sets its end, and Enter
 * then blows on the colliders that come in while the blast has an owner. A limb's character is
 * ragdolled, another projectile gets normal gravity and can hit its thrower again, and last of all
 * an attached body without the arena tag gets a random push.
 */
#include "game/props/projectile_air.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

namespace {

// An air blast lives this long.
constexpr float kAirLifetime = 0.25f;

}  // namespace

void ProjectileAir::Launch(Projectile&, engine::Rigidbody2D*) {
    host().Destroy(gameObject(), kAirLifetime);
}

bool ProjectileAir::Enter(Projectile& shot, engine::Collider2D& other) {
    const Character* o = shot.owner();
    // A blast with no blower, or the customization dummy's, only meets what its areas touch.
    if (!o || o->isCustomizeable) return false;
    Blow(shot, other);
    // Ends the handling of this collider: later kinds get no Enter and EnterEffect is skipped.
    return true;
}

void ProjectileAir::Blow(Projectile& shot, engine::Collider2D& other) {
    engine::GameObject& x = other.gameObject();
    if (x.CompareTag(kLimbTag))
        if (auto* limb = x.GetComponent<Limb>(); limb && limb->character)
            limb->character->Ragdoll();
    if (x.CompareTag(Projectile::kProjectileTag))
        if (Projectile* p = x.GetComponentInParent<Projectile>(); p && p != &shot) {
            if (engine::Rigidbody2D* body = p->rigidbody.get()) body->SetGravityScale(1.0f);
            // Marking it returned stops a later bullet from turning it back again; one attached to
            // a parent is left unmarked.
            if (p->itemIsThrowable() && !p->transform().parent()) p->hasReturned = true;
            shot.RearmAgainstThrower(*p);
        }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (x.CompareTag(kArenaTag) || !body) return;
    auto& random = host().random;
    const float m = body->mass();
    // With mass 1 and force 10 the push is 11 to 21 along x and -11 to 11 along y.
    const engine::Vec2 f{random.Range(m + force, m + 2.0f * force),
                         random.Range(-m - force, m + force)};
    // The blast's forward direction turned once more by its own rotation.
    const float angle = transform().rotation() * engine::kDeg2Rad * 2.0f;
    const float d = std::cos(angle);
    const Character* o = shot.owner();
    body->AddForce(f * ((o && o->isMirrored) ? -d : d));
}

}  // namespace Brawlmere
