// What a projectile does when it touches something: parries, bullets, thrown things, limbs, and
// what its trigger areas meet; its kinds are called at the points where their rules apply.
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
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/hazard_links.hpp"
#include "game/props/item.hpp"
#include "game/props/projectile.hpp"
#include "game/props/projectile_kind.hpp"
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
    // A back hand is searched downwards, since the weapon hangs below it; anything else, or an
    // empty hand, is searched upwards from the object touched. An item that is not melee or has no
    // character gives null, so a dropped weapon parries nothing.
    Item* item = nullptr;
    if (x.name() == kBackHandName) item = x.GetComponentInChildren<Item>(true);
    if (!item) item = x.GetComponentInParent<Item>();
    return item && item->isMelee && item->character ? item : nullptr;
}

// Depth first, with the starting transform tested before its children; the first match wins and
// null means none matched.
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
    // Goes one step beyond the skin on the side away from the limb's own sprite: skin 5 over limb
    // 3 gives 6, skin 2 under limb 3 gives 1. Equal orders count as under.
    const int order = skinRenderer->sortingOrder > ownOrder ? skinRenderer->sortingOrder + 1
                                                            : skinRenderer->sortingOrder - 1;
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->sortingOrder = order;
        if (own) r->sortingLayerName = own->sortingLayerName;
    }
}

void Projectile::RearmAgainstThrower(Projectile& p) {
    // The thrower is looked up through the item, not through shooter, so once the item has no
    // character no pairs are restored.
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
    // The false turns collisions back on for these pairs; only limbs listed as active and items
    // now in the two arms are covered.
    IgnorePairs(*physics, CollidersInTree(p.gameObject()), theirs, false);
}

void Projectile::Break(engine::GameObject& target) {
    BreakObject(target);
}

bool Projectile::Parry(const engine::Collision2D& collision) {
    Item* melee = ParryingItem(*collision.gameObject);
    if (!melee) return false;
    PlayEffect(ricochetSounds, transform(), ManagerAudio::mixerGroup::Collisions);
    // Both axes change sign, which in 2D equals a half turn, so the shot points back the way it
    // came.
    transform().SetLocalScale(transform().localScale() * -1.0f);
    engine::Rigidbody2D* body = rigidbody.get();
    // Only a dynamic body has its motion reversed; with any other the shot is still flipped and
    // the contact still counts as parried.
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
    // Last: a kind that puts the shot out (a laser) takes its body out of the world with it.
    for (ProjectileKind* kind : kinds()) kind->Parried(*this);
    return true;
}

void Projectile::HitThrownObject(engine::GameObject& other) {
    Projectile* p = other.GetComponentInParent<Projectile>();
    if (!p || p == this || !p->itemIsThrowable() || p->transform().parent()) return;
    // Asked before the hasReturned test, so a breakable thing breaks even when it has been turned
    // back once already.
    for (ProjectileKind* kind : p->kinds())
        if (kind->Knocked(*p)) return;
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

void Projectile::HitLimb(Limb& limb, engine::Collider2D& own) {
    const bool thrown = itemIsThrowable();
    // A kind that catches the limb ends the hit here, before any wound or push.
    if (thrown)
        for (ProjectileKind* kind : kinds())
            if (kind->Catch(*this, limb, own)) return;
    if (!isDummy(limb)) {
        // Wound comes before the damage and Struck after the push, both only for shots whose item
        // is not throwable.
        if (!thrown)
            for (ProjectileKind* kind : kinds()) kind->Wound(*this, limb);
        DamageLimb(limb, damage, HitCause::Shot);
    }
    // Outside the dummy test: a customization dummy is pushed though it takes no wound.
    if (limb.rigidbody)
        limb.rigidbody->SetVelocity(limb.rigidbody->velocity() +
                                    heading * ManagerSettings::Of(host()).projectilesKnockback());
    if (!thrown)
        for (ProjectileKind* kind : kinds()) kind->Struck(*this, limb, own);
}

void Projectile::BulletContact(const engine::Collision2D& collision) {
    engine::Collider2D& own = *collision.otherCollider;
    engine::GameObject& x = collision.collider->gameObject();
    // A thrown thing already attached to a parent does nothing more on contact.
    if (itemIsThrowable() && transform().parent()) return;
    engine::Rigidbody2D* body = rigidbody.get();
    // The first contact gives a shot full gravity, so one that a kind keeps in the world can fall
    // from then on.
    if (body && body->gravityScale() != 1.0f) body->SetGravityScale(1.0f);

    if (x.CompareTag(kItemTag))
        if (Item* hit = x.GetComponentInParent<Item>(); hit && hit->isDestroyable) {
            // The holder drops the item before it breaks, so the character is not left holding a
            // broken object.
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
    // A thrown thing does not turn back another it bumps into.
    if (!fromThrowable && (x.CompareTag(kProjectileTag) || x.CompareTag(kDamagerTag)))
        HitThrownObject(x);
    if (x.CompareTag(kLimbTag))
        if (auto* limb = x.GetComponent<Limb>()) HitLimb(*limb, own);

    // Runs after the limb has been wounded and pushed. The first kind that returns true keeps the
    // shot from the Destroy below and stops the kinds after it.
    for (ProjectileKind* kind : kinds())
        if (kind->Land(*this, x, own)) return;
    host().Destroy(gameObject());
}

void Projectile::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || !collision.otherCollider || !collision.gameObject) return;
    // A shot can touch several colliders in one step; once its destruction has been requested the
    // remaining contacts are dropped, so they add no further damage.
    if (gameObject().destroyRequested()) return;
    engine::GameObject& x = *collision.gameObject;
    // Comes before the kinds can refuse the contact, so a gem breaks even for a shot that ignores
    // contacts.
    if (ownerIsPlayer() && x.CompareTag(kGiftGemTag)) x.SendMessage("Break");
    for (const ProjectileKind* kind : kinds())
        if (kind->IgnoresContacts()) return;
    if (Parry(collision)) return;
    for (ProjectileKind* kind : kinds())
        if (kind->Contact(*this, *collision.collider, *collision.otherCollider)) return;
    BulletContact(collision);
}

void Projectile::EnterEffect(engine::Collider2D& other) {
    engine::GameObject& x = other.gameObject();
    if (!x.CompareTag(kLimbTag)) return;
    Limb* limb = x.GetComponent<Limb>();
    // Deactivated limbs are not passed to Touch, so a kind that collects limbs gets only those
    // still active on entry.
    if (!limb || limb->isDeactivated) return;
    for (ProjectileKind* kind : kinds()) kind->Touch(*this, *limb);
}

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
    if (gameObject().destroyRequested()) return;
    // A kind that returns true has dealt with the collider, and the limb effect is skipped for it.
    for (ProjectileKind* kind : kinds())
        if (kind->Enter(*this, other)) return;
    EnterEffect(other);
}

void Projectile::OnTriggerStay2D(engine::Collider2D& other) {
    for (ProjectileKind* kind : kinds()) kind->Stay(*this, other, owner());
}

void Projectile::OnTriggerExit2D(engine::Collider2D& other) {
    for (ProjectileKind* kind : kinds()) kind->Leave(*this, other);
}

}  // namespace Brawlmere
