// What a projectile does when it touches something: parries, grenades, bullets, thrown things,
// limbs, the arena; and what its trigger areas do: air blasts, nails, explosions, fire; kinds of
// their own are called here too.
#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/armoury_helpers.hpp"
#include "game/props/armoury_layers.hpp"
#include "game/props/hazard_links.hpp"
#include "game/props/item.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"
#include "game/props/projectile_kind.hpp"
#include "game/props/screen_boundaries.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {

// The fighter's back hand, where a drawn melee weapon is held.
constexpr const char* kBackHandName = "Back Hand";

bool Contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// The melee weapon held by a back hand (or the weapon's own collider object), with an owner.
Item* ParryingItem(engine::GameObject& x) {
    Item* item = nullptr;
    if (x.name() == kBackHandName) item = x.GetComponentInChildren<Item>(true);
    if (!item) item = x.GetComponentInParent<Item>();
    return item && item->isMelee && item->character ? item : nullptr;
}

engine::Transform* FindNameContaining(engine::Transform& t, std::string_view part) {
    if (Contains(t.gameObject().name(), part)) return &t;
    for (engine::Transform* child : t.children())
        if (auto* found = FindNameContaining(*child, part)) return found;
    return nullptr;
}

}  // namespace

bool Projectile::isDummy(const Limb& limb) const {
    return limb.character && limb.character->isCustomizeable;
}

void Projectile::OrderNextToSkin(engine::Transform& parent) {
    engine::Transform* skin = FindNameContaining(parent, "Skin");
    if (!skin) return;
    auto* skinRenderer = skin->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!skinRenderer) return;
    const auto* own = parent.gameObject().GetComponent<engine::SpriteRenderer>();
    const int ownOrder = own ? own->sortingOrder : 0;
    const int order = skinRenderer->sortingOrder > ownOrder ? skinRenderer->sortingOrder + 1
                                                            : skinRenderer->sortingOrder - 1;
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->sortingOrder = order;
        if (own) r->sortingLayerName = own->sortingLayerName;
    }
}

void Projectile::StickInto(Limb& limb) {
    PlayEffect(collisionSounds, transform(), ManagerAudio::mixerGroup::Collisions);
    if (!isDummy(limb)) DamageLimb(limb, damage, HitCause::Shot);
    if (limb.rigidbody)
        limb.rigidbody->SetVelocity(limb.rigidbody->velocity() +
                                    heading * ManagerSettings::projectilesKnockback());
    DisableColliders();
    if (engine::Rigidbody2D* body = rigidbody.get())
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    if (!isNail) transform().SetParent(&limb.transform(), true);
    if (engine::Transform* parent = transform().parent()) OrderNextToSkin(*parent);
}

void Projectile::SettleAsGarbage() {
    SetLayerRecursively(gameObject(), kGarbageLayer);
    if (!GetComponent<Janitor>()) gameObject().AddComponent<Janitor>();
}

void Projectile::RearmAgainstThrower(Projectile& p) {
    const Item* firing = p.item.get();
    const Character* thrower = firing ? firing->character.get() : nullptr;
    auto* physics = host().GetService<engine::Physics2D>();
    if (!thrower || !physics) return;
    std::vector<engine::Collider2D*> theirs;
    for (const Limb* limb : thrower->activeLimbs)
        if (limb && limb->collider) theirs.push_back(limb->collider);
    for (const Arm* arm : {thrower->backArm, thrower->frontArm})
        if (arm && arm->item)
            if (auto* c = arm->item->GetComponent<engine::Collider2D>()) theirs.push_back(c);
    IgnorePairs(*physics, CollidersInTree(p.gameObject()), theirs, false);
}

void Projectile::Break(engine::GameObject& target) {
    BreakObject(target);
}

bool Projectile::Parry(const engine::Collision2D& collision) {
    Item* melee = ParryingItem(*collision.gameObject);
    if (!melee) return false;
    PlayEffect(ricochetSounds, transform(), ManagerAudio::mixerGroup::Collisions);
    if (isLaser) {
        // Its body and colliders leave the world at once: nothing more to turn.
        host().Destroy(gameObject());
        return true;
    }
    transform().SetLocalScale(transform().localScale() * -1.0f);
    engine::Rigidbody2D* body = rigidbody.get();
    if (body && body->bodyType() == engine::RigidbodyType2D::Dynamic) {
        body->SetAngularVelocity(-body->angularVelocity());
        body->SetVelocity(body->velocity() * -1.0f);
        if (collision.contactCount > 0) {
            if (melee->metalSparks)
                for (const auto& point : collision.contacts())
                    melee->metalSparks->Instantiate(host(), point.point, 0.0f);
            if (const ManagerAudio* audio = host().Locate<ManagerAudio>())
                PlayEffect(audio->meleeCollisionSounds, transform(),
                           ManagerAudio::mixerGroup::Collisions);
        }
    }
    if (body) body->SetGravityScale(1.0f);
    if (owner()) RearmAgainstThrower(*this);
    return true;
}

void Projectile::GrenadeContact(engine::Collider2D& other, engine::Collider2D& own) {
    engine::GameObject& x = other.gameObject();
    if (x.CompareTag(kProjectileTag)) {
        Explode();
        return;
    }
    if (!itemIsThrowable() || !isStuckable || !own.gameObject().CompareTag(kDamagerTag)) return;
    if (x.CompareTag(kLimbTag) && speed >= 0.5f * itemLaunchSpeed()) {
        // No fall-out: a grenade stays until it goes off.
        if (auto* limb = x.GetComponent<Limb>()) StickInto(*limb);
    } else if (x.CompareTag(kArenaTag)) {
        DisableColliders();
        if (engine::Rigidbody2D* body = rigidbody.get())
            body->SetBodyType(engine::RigidbodyType2D::Static);
    }
}

void Projectile::HitThrownObject(engine::GameObject& other) {
    Projectile* p = other.GetComponentInParent<Projectile>();
    if (!p || p == this || !p->itemIsThrowable() || p->transform().parent()) return;
    if (p->isDestroyable) {
        Break(p->gameObject());
        return;
    }
    if (p->hasReturned) return;
    p->hasReturned = true;
    PlayEffect(ricochetSounds, transform(), ManagerAudio::mixerGroup::Collisions);
    engine::Transform& t = p->transform();
    t.SetLocalScale({-t.localScale().x, t.localScale().y});
    engine::Rigidbody2D* body = p->rigidbody.get();
    if (body && body->bodyType() == engine::RigidbodyType2D::Dynamic) {
        body->SetAngularVelocity(-body->angularVelocity());
        body->SetVelocity(body->velocity() * -1.0f);
    }
    RearmAgainstThrower(*p);
}

// False when the contact is over for this projectile.
bool Projectile::HitLimb(Limb& limb, engine::Collider2D& own) {
    const bool fast = speed >= 0.5f * itemLaunchSpeed();
    const bool edge = own.gameObject().CompareTag(kDamagerTag);
    auto push = [&] {
        if (limb.rigidbody)
            limb.rigidbody->SetVelocity(limb.rigidbody->velocity() +
                                        heading * ManagerSettings::projectilesKnockback());
    };
    if (itemIsThrowable()) {
        if (isStuckable && fast && edge) {
            StickInto(limb);
            hasStuck = true;
        } else if (!isStuckable) {
            if (!isDummy(limb)) DamageLimb(limb, damage, HitCause::Shot);
            push();
        } else if (!edge && !transform().parent()) {
            SettleAsGarbage();
        }
        return true;
    }
    if (!isDummy(limb)) {
        for (ProjectileKind* kind : kinds()) kind->Wound(*this, limb);
        DamageLimb(limb, damage, HitCause::Shot);
    }
    push();
    if (isStuckable && fast && edge) {
        StickInto(limb);
        hasStuck = true;
    }
    return true;
}

void Projectile::StickIntoArena(engine::Collider2D& own) {
    if (own.gameObject().CompareTag(kDamagerTag)) {
        DisableColliders();
        if (engine::Rigidbody2D* body = rigidbody.get())
            body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    SettleAsGarbage();
}

void Projectile::BulletContact(const engine::Collision2D& collision) {
    engine::Collider2D& other = *collision.collider;
    engine::Collider2D& own = *collision.otherCollider;
    engine::GameObject& x = other.gameObject();
    if (itemIsThrowable() && transform().parent()) return;
    if (limbsToPierce > 0 && !itemIsThrowable() && x.CompareTag(kLimbTag))
        if (auto* limb = x.GetComponent<Limb>()) {
            GoThrough(*limb, own);
            return;
        }
    engine::Rigidbody2D* body = rigidbody.get();
    if (body && body->gravityScale() != 1.0f) body->SetGravityScale(1.0f);

    if (x.CompareTag(kItemTag))
        if (Item* hit = x.GetComponentInParent<Item>(); hit && hit->isDestroyable) {
            if (Character* holder = hit->character.get())
                holder->DropItem({engine::NetValue(hit->gameObject().name()),
                                  engine::NetValue(hit->isBackItem())});
            Break(hit->gameObject());
        }
    const bool fromThrowable = itemIsThrowable();
    if (!fromThrowable && x.CompareTag(kProjectileTag)) {
        const Projectile* p = x.GetComponentInParent<Projectile>();
        if (p && !p->itemIsThrowable())
            PlayEffect(ricochetSounds, transform(), ManagerAudio::mixerGroup::Collisions);
    }
    if (!fromThrowable && (x.CompareTag(kProjectileTag) || x.CompareTag(kDamagerTag)))
        HitThrownObject(x);
    if (x.CompareTag(kLimbTag))
        if (auto* limb = x.GetComponent<Limb>()) HitLimb(*limb, own);
    if (x.CompareTag(kArenaTag) && fromThrowable && isStuckable) StickIntoArena(own);

    if (isStuckable) return;
    if (x.CompareTag(kArenaTag) && arenaBounces > 0) {
        --arenaBounces;
        PlayEffect(ricochetSounds, transform(), ManagerAudio::mixerGroup::Collisions);
        return;
    }
    if (isDestroyable) {
        Break(gameObject());
        return;
    }
    if (isExplosive) ExplodeOverLimbs();
    host().Destroy(gameObject());
}

void Projectile::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || !collision.otherCollider || !collision.gameObject) return;
    if (gameObject().destroyRequested()) return;
    engine::GameObject& x = *collision.gameObject;
    if (ownerIsPlayer() && x.CompareTag(kGiftGemTag)) x.SendMessage("Break");
    if (isAir || isNail) return;
    if (Parry(collision)) return;
    if (isGrenade) {
        GrenadeContact(*collision.collider, *collision.otherCollider);
        return;
    }
    BulletContact(collision);
}

void Projectile::BlowAir(engine::Collider2D& other) {
    engine::GameObject& x = other.gameObject();
    if (x.CompareTag(kLimbTag))
        if (auto* limb = x.GetComponent<Limb>()) {
            if (limb->character) limb->character->Ragdoll();
            BlastLimb(*limb);
        }
    if (x.CompareTag(kProjectileTag))
        if (Projectile* p = x.GetComponentInParent<Projectile>(); p && p != this) {
            if (engine::Rigidbody2D* body = p->rigidbody.get()) body->SetGravityScale(1.0f);
            if (p->itemIsThrowable() && !p->transform().parent()) p->hasReturned = true;
            RearmAgainstThrower(*p);
        }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (x.CompareTag(kArenaTag) || !body) return;
    auto& random = host().random;
    const float m = body->mass();
    const engine::Vec2 f{random.Range(m + airForce, m + 2.0f * airForce),
                         random.Range(-m - airForce, m + airForce)};
    // The blast's forward direction turned once more by its own rotation.
    const float angle = transform().rotation() * engine::kDeg2Rad * 2.0f;
    const float d = std::cos(angle);
    const Character* o = owner();
    body->AddForce(f * ((o && o->isMirrored) ? -d : d));
}

void Projectile::BlastLimb(Limb& limb) {
    // A blast with damage stings each live limb it sweeps over once; the blower's own limbs, which
    // its wide area also sweeps at the muzzle, are only pushed.
    if (damage <= 0.0f || limb.isDeactivated || limb.character == owner()) return;
    const bool blown = std::any_of(blastedLimbs_.begin(), blastedLimbs_.end(),
                                   [&](const engine::Handle<Limb>& h) { return h.get() == &limb; });
    if (blown) return;
    blastedLimbs_.emplace_back(&limb);
    DamageLimb(limb, damage, HitCause::Shot);
}

void Projectile::EnterEffect(engine::Collider2D& other) {
    engine::GameObject& x = other.gameObject();
    if (!x.CompareTag(kLimbTag)) return;
    Limb* limb = x.GetComponent<Limb>();
    if (!limb || limb->isDeactivated) return;
    if (isExplosive) {
        const bool listed =
            std::any_of(limbsToExplode.begin(), limbsToExplode.end(),
                        [&](const engine::Handle<Limb>& h) { return h.get() == limb; });
        if (!listed) limbsToExplode.emplace_back(limb);
    }
    for (ProjectileKind* kind : kinds()) kind->Touch(*this, *limb);
}

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
    if (gameObject().destroyRequested()) return;
    const Character* o = owner();
    if (isAir && o && !o->isCustomizeable) {
        BlowAir(other);
        return;
    }
    if (isNail) {
        EnterNail(other);
        return;
    }
    EnterEffect(other);
}

void Projectile::OnTriggerStay2D(engine::Collider2D& other) {
    for (ProjectileKind* kind : kinds()) kind->Stay(*this, other, owner());
}

void Projectile::OnTriggerExit2D(engine::Collider2D& other) {
    if (!isExplosive || !other.gameObject().CompareTag(kLimbTag)) return;
    const Limb* limb = other.gameObject().GetComponent<Limb>();
    std::erase_if(limbsToExplode,
                  [&](const engine::Handle<Limb>& h) { return !h || h.get() == limb; });
}

}  // namespace Brawlmere
