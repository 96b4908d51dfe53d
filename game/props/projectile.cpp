/*
 * Carries a shot through its life and hands each stage to its kinds in turn: waking, launch,
 * steering, ticking, loosening and destruction. FixedUpdate stores heading and speed, which the
 * contact code and LateUpdate read later instead of asking the body. The kind list is looked up at
 * first use and then kept, so kinds() does not show a kind added afterwards. One kind that does
 * not fly switches off the alignment at launch, the steering, the ticking and the resting checks
 * for the whole shot.
 */
#include "game/props/projectile.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/item.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

namespace {

// Every shot draws a stuck shot's fall-out time between these as it wakes.
constexpr float kFallOutMin = 2.0f;
constexpr float kFallOutMax = 7.0f;

}  // namespace

void Projectile::SetItem(Item* value) {
    item = value;
}

// Goes through the item each time, so it turns null as soon as the item is gone or has no
// character; shooter is a separate handle that does not depend on the item.
Character* Projectile::owner() const {
    Item* firing = item.get();
    return firing ? firing->character.get() : nullptr;
}

bool Projectile::ownerIsPlayer() const {
    const Character* o = owner();
    return o && o->isPlayer;
}

bool Projectile::itemIsThrowable() const {
    const Item* firing = item.get();
    return firing && firing->isThrowable;
}

float Projectile::itemLaunchSpeed() const {
    const Item* firing = item.get();
    return firing ? firing->projectileVelocity : 0.0f;
}

void Projectile::Awake() {
    trace_ = Trace::Of(host());
    // Drawn by every shot, whether it can stick or not: seeded runs draw in this order.
    const float fallOut = host().random.Range(kFallOutMin, kFallOutMax);
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider2D>();
    if (auto* physics = host().GetService<engine::Physics2D>()) {
        // A shot with several colliders would otherwise collide with itself; a single collider has
        // no partner to ignore.
        const auto own = CollidersInTree(gameObject());
        if (own.size() > 1) IgnorePairs(*physics, own, own);
    }
    // Found afresh, not kept: a projectile woken outside a template's build gets its kinds later.
    for (ProjectileKind* kind : gameObject().GetComponents<ProjectileKind>())
        kind->Wake(*this, fallOut);
}

void Projectile::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe(*this, [this] { Loaded(); });
}

void Projectile::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    loadedSubscription_ = 0;
}

void Projectile::Loaded() {
    host().Destroy(gameObject());
}

void Projectile::Start() {
    engine::Rigidbody2D* body = rigidbody.get();
    // Kinds launch before the angle is read, so a velocity set by one of them counts in the
    // rotation.
    for (ProjectileKind* kind : kinds()) kind->Launch(*this, body);
    if (!flies()) return;
    if (body) {
        const engine::Vec2 v = body->velocity();
        if (v.x != 0.0f || v.y != 0.0f) {
            float angle = std::atan2(v.y, v.x) * engine::kRad2Deg;
            // A leftward shot takes the tilt of the reversed direction: velocity (-1, 1) gives
            // 135, then 315 degrees, which is the same as -45.
            if (v.x < 0.0f) angle += 180.0f;
            transform().SetRotation(angle);
        }
    }
    if (const Character* o = owner()) isCharacterMirrored = o->isMirrored;
}

void Projectile::FixedUpdate() {
    if (!flies()) return;
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    const engine::Vec2 v = body->velocity();
    heading = v.Normalized();
    speed = v.Length();
    for (ProjectileKind* kind : kinds()) kind->Steer(*this, *body, owner());
}

void Projectile::FindKinds() {
    kinds_ = gameObject().GetComponents<ProjectileKind>();
    kindsFound_ = true;
    // True for an empty list, so a shot without kinds flies.
    flies_ = std::all_of(kinds_.begin(), kinds_.end(),
                         [](const ProjectileKind* kind) { return kind->Flies(); });
}

void Projectile::Update() {
    if (!flies()) return;
    const float dt = host().time.deltaTime;
    for (ProjectileKind* kind : kinds())
        if (kind->Tick(*this, dt)) return;
}

void Projectile::LateUpdate() {
    if (!flies() || transform().parent()) return;
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    // The speed is the one stored at the last physics step. The Janitor check keeps a second one
    // from being added on later frames.
    if (speed == 0.0f && body->IsSleeping() &&
        body->bodyType() != engine::RigidbodyType2D::Static && !GetComponent<Janitor>())
        gameObject().AddComponent<Janitor>();
    // A speed of 0.05 moves a thrown thing to the missed layer, but exactly 0 does not: speed
    // starts at 0 and says nothing until the first FixedUpdate.
    if (itemIsThrowable() && speed > 0.0f && speed <= 0.1f) {
        SetLayerRecursively(gameObject(), kMissedProjectileLayer);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Discrete);
    }
}

void Projectile::ReleaseFromBrokenLimb(float spreadForce) {
    for (ProjectileKind* kind : kinds()) kind->Loosen(*this);
    SetLayerRecursively(gameObject(), kGarbageLayer);
    transform().SetParent(nullptr, true);
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        auto& random = host().random;
        const float f = spreadForce;
        // Made dynamic first, since a static body would not move with the velocity given below.
        // With a spreadForce of 5 each axis gains -5 to 5, and the spin gains up to 5000 either
        // way.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.0f);
        body->SetVelocity(body->velocity() +
                          engine::Vec2{random.Range(-f, f), random.Range(-f, f)});
        body->SetAngularVelocity(body->angularVelocity() + 1000.0f * random.Range(-f, f));
    }
    for (engine::Collider2D* c : CollidersInTree(gameObject())) c->SetEnabled(true);
}

void ReleaseProjectilesStuckIn(engine::Transform& limb, float spreadForce) {
    for (Projectile* p : limb.gameObject().GetComponentsInChildren<Projectile>(true))
        p->ReleaseFromBrokenLimb(spreadForce);
}

void Projectile::DamageLimb(Limb& limb, float amount, HitCause cause) {
    if (limb.character && limb.character->isCustomizeable) return;
    const Item* firing = item.get();
    // The stored shooter and weapon name win over the item, which may be gone or out of its
    // owner's hand by now.
    const Character* by = shooter ? shooter.get() : owner();
    const std::string_view name = !weapon.empty() ? std::string_view(weapon)
                                  : firing        ? std::string_view(firing->unlockName)
                                                  : std::string_view{};
    // Only Shot is changed, so an explosion from a throwable item stays an Explosion.
    if (cause == HitCause::Shot && firing && firing->isThrowable) cause = HitCause::Thrown;
    limb.Damage({.amount = amount, .cause = cause, .item = name, .by = by});
}

void Projectile::OnDestroy() {
    for (ProjectileKind* kind : kinds()) kind->Gone(*this);
    if (Item* firing = item.get()) {
        auto& list = firing->allItemProjectilesColliders;
        const engine::Collider2D* main = collider.get();
        // Handles that died earlier are swept out along with this shot's main collider.
        std::erase_if(list, [&](const engine::Handle<engine::Collider2D>& c) {
            return !c || c.get() == main;
        });
    }
}

void Projectile::OnBecameInvisible() {
    // A shot that already has a Janitor is not destroyed here, nor is one with a kind that stays
    // out of view.
    if (GetComponent<Janitor>()) return;
    for (const ProjectileKind* kind : kinds())
        if (kind->StaysOutOfView()) return;
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
