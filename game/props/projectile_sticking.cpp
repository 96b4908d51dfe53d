/*
 * Catch and Struck put the shot into a limb, Land puts a thrown one into the arena, and Cling does
 * both for ProjectileGrenade. The tag on the touching collider tells whether the edge met the
 * target. Catch and Struck set hasStuck, which starts Tick's countdown to FallOut; Cling leaves it
 * alone, so clinging starts no countdown. Sticking switches the shot's colliders off, and FallOut
 * switches them on again.
 */
#include "game/props/projectile_sticking.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

namespace {

// Half the launch speed is enough: launched at 20, a shot still sticks at 10 but not at 9.9.
bool IsFast(const Projectile& shot) {
    return shot.speed >= 0.5f * shot.itemLaunchSpeed();
}

bool IsEdge(const engine::Collider2D& own) {
    return own.gameObject().CompareTag(Projectile::kDamagerTag);
}

void DisableColliders(Projectile& shot) {
    for (engine::Collider2D* c : CollidersInTree(shot.gameObject())) c->SetEnabled(false);
}

void HoldStill(Projectile& shot, engine::RigidbodyType2D type) {
    if (engine::Rigidbody2D* body = shot.rigidbody.get()) body->SetBodyType(type);
}

void SettleAsGarbage(Projectile& shot) {
    SetLayerRecursively(shot.gameObject(), kGarbageLayer);
    // The check keeps a second contact from adding a second Janitor.
    if (!shot.GetComponent<Janitor>()) shot.gameObject().AddComponent<Janitor>();
}

}  // namespace

void ProjectileSticking::Wake(Projectile&, float fallOut) {
    stuckTimer = fallOut;
}

bool ProjectileSticking::Tick(Projectile& shot, float dt) {
    if (hasStuck && stuckTimer > 0.0f) {
        stuckTimer -= dt;
        // FallOut clears hasStuck, so the countdown ends with a single call.
        if (stuckTimer <= 0.0f) FallOut(shot);
    }
    return false;
}

bool ProjectileSticking::Catch(Projectile& shot, Limb& limb, engine::Collider2D& own) {
    const bool edge = IsEdge(own);
    if (IsFast(shot) && edge) {
        StickInto(shot, limb);
        hasStuck = true;
    } else if (!edge && !shot.transform().parent()) {
        // A blunt part turns the shot into litter only while it hangs from nothing; one with a
        // parent is left where it is. A slow edge neither sticks nor settles.
        SettleAsGarbage(shot);
    }
    return true;
}

void ProjectileSticking::Struck(Projectile& shot, Limb& limb, engine::Collider2D& own) {
    if (!IsFast(shot) || !IsEdge(own)) return;
    StickInto(shot, limb);
    hasStuck = true;
}

bool ProjectileSticking::Land(Projectile& shot, engine::GameObject& other,
                              engine::Collider2D& own) {
    if (other.CompareTag(kArenaTag) && shot.itemIsThrowable()) StickIntoArena(shot, own);
    // What sticks never ends its flight on a contact: it rests where it sticks, or as litter.
    return true;
}

// With the flag cleared, Tick stops counting and will not call FallOut.
void ProjectileSticking::Loosen(Projectile&) {
    hasStuck = false;
}

void ProjectileSticking::Cling(Projectile& shot, engine::Collider2D& other,
                               engine::Collider2D& own) {
    if (!shot.itemIsThrowable() || !IsEdge(own)) return;
    engine::GameObject& x = other.gameObject();
    if (x.CompareTag(kLimbTag) && IsFast(shot)) {
        if (auto* limb = x.GetComponent<Limb>()) StickInto(shot, *limb);
    } else if (x.CompareTag(kArenaTag)) {
        DisableColliders(shot);
        // A static body holds the grenade in place without making it a child of the arena object.
        HoldStill(shot, engine::RigidbodyType2D::Static);
    }
}

void ProjectileSticking::StickInto(Projectile& shot, Limb& limb) {
    PlayEffect(impactSounds, shot.transform(), ManagerAudio::mixerGroup::Collisions);
    if (!shot.isDummy(limb)) shot.DamageLimb(limb, shot.damage, HitCause::Shot);
    if (limb.rigidbody)
        limb.rigidbody->SetVelocity(limb.rigidbody->velocity() +
                                    shot.heading *
                                        ManagerSettings::Of(host()).projectilesKnockback());
    // With no colliders and a kinematic body, the shot neither pushes the limb it rides on nor
    // falls away from it. Parenting keeps its world placement, so it stays where it went in.
    DisableColliders(shot);
    HoldStill(shot, engine::RigidbodyType2D::Kinematic);
    shot.transform().SetParent(&limb.transform(), true);
    if (engine::Transform* parent = shot.transform().parent()) shot.OrderNextToSkin(*parent);
}

// A blunt part leaves the body and colliders as they are, so the shot can go on moving, but in
// both cases it becomes litter.
void ProjectileSticking::StickIntoArena(Projectile& shot, engine::Collider2D& own) {
    if (IsEdge(own)) {
        DisableColliders(shot);
        HoldStill(shot, engine::RigidbodyType2D::Static);
    }
    SettleAsGarbage(shot);
}

void ProjectileSticking::FallOut(Projectile& shot) {
    hasStuck = false;
    SetLayerRecursively(shot.gameObject(), kGarbageLayer);
    shot.transform().SetParent(nullptr, true);
    if (engine::Rigidbody2D* body = shot.rigidbody.get()) {
        auto& random = host().random;
        // The body turns dynamic before the impulse, since forces do not move a kinematic or
        // static one.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.0f);
        body->SetVelocity({0.0f, 0.0f});
        // One draw scales both the hop and the spin: an r of 4 gives an impulse of at most 0.004
        // sideways and 4 upwards, and changes the spin by at most 2000 either way.
        const float r = random.Range(1.0f, 10.0f);
        body->AddForce({random.Range(-r / 1000.0f, r / 1000.0f), random.Range(0.0f, r)},
                       engine::ForceMode2D::Impulse);
        body->SetAngularVelocity(body->angularVelocity() +
                                 random.Range(-r, r) * random.Range(10.0f, 500.0f));
    }
    for (engine::Collider2D* c : CollidersInTree(shot.gameObject())) c->SetEnabled(true);
}

}  // namespace Brawlmere
