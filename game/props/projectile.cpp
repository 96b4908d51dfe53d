#include "game/props/projectile.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/armoury_helpers.hpp"
#include "game/props/armoury_layers.hpp"
#include "game/props/hazard_links.hpp"
#include "game/props/item.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

namespace {

// An air blast lives this long.
constexpr float kAirLifetime = 0.25f;
constexpr float kNailMass = 100.0f;
constexpr float kPinnedLimbMass = 1000.0f;
// A released nail falls out and is gone this much later.
constexpr float kNailDisappear = 2.0f;

}  // namespace

void Projectile::SetItem(Item* value) {
    item = value;
}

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
    stuckTimer = host().random.Range(2.0f, std::max(2.0f, stuckTimer));
    rigidbody = GetComponent<engine::Rigidbody2D>();
    collider = GetComponent<engine::Collider2D>();
    isDestroyable = CarriesDisassembler(gameObject());
    if (auto* physics = host().GetService<engine::Physics2D>()) {
        const auto own = CollidersInTree(gameObject());
        if (own.size() > 1) IgnorePairs(*physics, own, own);
    }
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
    started_ = true;
    if (isAir) {
        host().Destroy(gameObject(), kAirLifetime);
        return;
    }
    if (lifetime > 0.0f) host().Destroy(gameObject(), lifetime);
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        const engine::Vec2 v = body->velocity();
        if (v.x != 0.0f || v.y != 0.0f) {
            float angle = std::atan2(v.y, v.x) * engine::kRad2Deg;
            if (v.x < 0.0f) angle += 180.0f;
            transform().SetRotation(angle);
        }
        if (isNail) {
            body->SetUseAutoMass(false);
            body->SetMass(kNailMass);
            body->SetGravityScale(1.0f);
        }
        if (isLaser) body->SetGravityScale(0.0f);
    }
    if (const Character* o = owner()) isCharacterMirrored = o->isMirrored;
}

void Projectile::FixedUpdate() {
    if (isAir) return;
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    const engine::Vec2 v = body->velocity();
    heading = v.Normalized();
    speed = v.Length();

    if (isNail) SweepNailPath(*body);
    if (isNailInsideOfLimb)
        if (engine::Rigidbody2D* limb = limbToNail.get()) {
            // The limb is carried by the nail.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            limb->SetPosition(body->position());
            limb->SetUseAutoMass(false);
            limb->SetMass(kPinnedLimbMass);
        }

    for (ProjectileKind* kind : kinds()) kind->Steer(*this, *body, owner());
}

const std::vector<ProjectileKind*>& Projectile::kinds() {
    if (!kindsFound_) {
        kinds_ = gameObject().GetComponents<ProjectileKind>();
        kindsFound_ = true;
    }
    return kinds_;
}

void Projectile::Update() {
    if (isAir) return;
    const float dt = host().time.deltaTime;
    if (isNailed && nailTimer > 0.0f) nailTimer -= dt;
    if (isNailed && nailTimer <= 0.0f && !GetComponent<Janitor>()) {
        auto& random = host().random;
        transform().SetParent(nullptr, true);
        if (engine::Rigidbody2D* body = rigidbody.get()) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->SetVelocity({random.Range(-10.0f, 10.0f), random.Range(0.0f, 10.0f)});
            body->SetAngularVelocity(random.Range(-2500.0f, 2500.0f));
        }
        gameObject().AddComponent<Janitor>();
        disappearTimer = kNailDisappear;
        ReleasePinnedLimb();
    }
    if (disappearTimer != -1.0f) {
        if (disappearTimer > 0.0f) disappearTimer -= dt;
        if (disappearTimer <= 0.0f) {
            host().Destroy(gameObject());
            return;
        }
    }
    if (isGrenade) {
        grenadeTimer -= dt;
        if (grenadeTimer <= 0.0f) {
            Explode();
            return;
        }
    }
    if (hasStuck && stuckTimer > 0.0f) {
        stuckTimer -= dt;
        if (stuckTimer <= 0.0f) Unstuck();
    }
}

void Projectile::LateUpdate() {
    if (isAir || transform().parent()) return;
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    if (speed == 0.0f && body->IsSleeping() &&
        body->bodyType() != engine::RigidbodyType2D::Static && !GetComponent<Janitor>())
        gameObject().AddComponent<Janitor>();
    if (itemIsThrowable() && speed > 0.0f && speed <= 0.1f) {
        SetLayerRecursively(gameObject(), kMissedProjectileLayer);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Discrete);
    }
}

void Projectile::ReleasePinnedLimb() {
    engine::Rigidbody2D* limb = limbToNail.get();
    if (!limb) return;
    limb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // The limb's own mass setting comes back with its mass (a fighter's limbs have set masses).
    limb->SetUseAutoMass(nailedLimbAutoMass_);
    limb->SetMass(nailedLimbMass);
    limbToNail.reset();
}

void Projectile::DisableColliders() {
    for (engine::Collider2D* c : CollidersInTree(gameObject())) c->SetEnabled(false);
}

void Projectile::Unstuck() {
    hasStuck = false;
    SetLayerRecursively(gameObject(), kGarbageLayer);
    transform().SetParent(nullptr, true);
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        auto& random = host().random;
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.0f);
        body->SetVelocity({0.0f, 0.0f});
        const float r = random.Range(1.0f, 10.0f);
        body->AddForce({random.Range(-r / 1000.0f, r / 1000.0f), random.Range(0.0f, r)},
                       engine::ForceMode2D::Impulse);
        body->SetAngularVelocity(body->angularVelocity() +
                                 random.Range(-r, r) * random.Range(10.0f, 500.0f));
    }
    for (engine::Collider2D* c : CollidersInTree(gameObject())) c->SetEnabled(true);
}

void Projectile::ReleaseFromBrokenLimb(float spreadForce) {
    hasStuck = false;
    SetLayerRecursively(gameObject(), kGarbageLayer);
    transform().SetParent(nullptr, true);
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        auto& random = host().random;
        const float f = spreadForce;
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

void Projectile::SpawnExplosion() {
    if (explosion) {
        engine::GameObject& blast =
            explosion->Instantiate(host(), transform().position(), transform().rotation());
        blast.SetActive(true);
        // A burst of particles removes itself when its last particle is gone.
        if (!blast.GetComponent<engine::ParticleSystem>()) host().Destroy(blast, 0.016f);
    }
    PlayEffect(explosionSounds, transform(), ManagerAudio::mixerGroup::Destructions);
}

void Projectile::Explode() {
    auto* physics = host().GetService<engine::Physics2D>();
    if (physics) {
        auto& random = host().random;
        for (engine::Collider2D* c :
             physics->OverlapCircleAll(transform().position(), grenadeRadius)) {
            engine::GameObject& o = c->gameObject();
            if (auto* limb = o.GetComponent<Limb>()) {
                if (limb->isDeactivated || (limb->character && limb->character->isCustomizeable))
                    continue;
                if (limb->rigidbody)
                    limb->rigidbody->SetVelocity(
                        limb->rigidbody->velocity() +
                        engine::Vec2{random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)});
                DamageLimb(*limb, damage, HitCause::Explosion);
            } else if (auto* other = o.GetComponentInParent<Projectile>()) {
                if (other != this && other->isGrenade) other->grenadeTimer = 0.0f;
            }
        }
    }
    SpawnExplosion();
    host().Destroy(gameObject());
}

void Projectile::ExplodeOverLimbs() {
    auto& random = host().random;
    for (const engine::Handle<Limb>& handle : limbsToExplode) {
        Limb* limb = handle.get();
        if (!limb) continue;
        if (limb->rigidbody)
            limb->rigidbody->SetVelocity(
                limb->rigidbody->velocity() +
                engine::Vec2{random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)});
        if (!limb->character || !limb->character->isCustomizeable)
            DamageLimb(*limb, damage, HitCause::Explosion);
    }
    SpawnExplosion();
}

void Projectile::DamageLimb(Limb& limb, float amount, HitCause cause) {
    if (limb.character && limb.character->isCustomizeable) return;
    if (const Character* o = owner())
        if (const Item* firing = item.get())
            if (trace_) trace_->Hit(o->side, firing->unlockName, limb.gameObject().name(), amount);
    limb.Damage({.amount = amount, .cause = cause});
}

void Projectile::OnDestroy() {
    ReleasePinnedLimb();
    if (Item* firing = item.get()) {
        auto& list = firing->allItemProjectilesColliders;
        const engine::Collider2D* main = collider.get();
        std::erase_if(list, [&](const engine::Handle<engine::Collider2D>& c) {
            return !c || c.get() == main;
        });
    }
}

void Projectile::OnBecameInvisible() {
    if (GetComponent<Janitor>() || isNail) return;
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
