// A nail's path: it pins the first limb it passes through and is nailed where it meets the arena.
// Its body is a trigger, and a trigger is only tested where the body stands after each step: a
// harpoon covers more than a limb's width in one step, and once it carries a limb it is kinematic,
// which the physics never tests against the static arena. So each step the nail also sweeps the
// stretch it is about to fly and meets what lies on it, nearest first.
#include "game/props/projectile_nail.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/raycast_hit2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

namespace {

constexpr float kNailMass = 100.0f;
constexpr float kPinnedLimbMass = 1000.0f;
// A released nail falls out and is gone this much later.
constexpr float kNailDisappear = 2.0f;

// Whether the physics would let these two touch at all (layers, ignored pairs, shared groups).
bool MayTouch(const engine::Physics2D& physics, const engine::Collider2D& a,
              const engine::Collider2D& b) {
    return !physics.GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer()) &&
           !a.SharesIgnoreGroup(b) && !physics.GetIgnoreCollision(a, b);
}

}  // namespace

void ProjectileNail::Launch(Projectile&, engine::Rigidbody2D* body) {
    if (!body) return;
    body->SetUseAutoMass(false);
    body->SetMass(kNailMass);
    body->SetGravityScale(1.0f);
}

void ProjectileNail::Steer(Projectile& shot, engine::Rigidbody2D& body, const Character*) {
    SweepPath(shot, body);
    if (!isNailInsideOfLimb) return;
    if (engine::Rigidbody2D* limb = limbToNail.get()) {
        // The limb is carried by the nail.
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        limb->SetPosition(body.position());
        limb->SetUseAutoMass(false);
        limb->SetMass(kPinnedLimbMass);
    }
}

bool ProjectileNail::Tick(Projectile& shot, float dt) {
    if (isNailed && nailTimer > 0.0f) nailTimer -= dt;
    if (isNailed && nailTimer <= 0.0f && !GetComponent<Janitor>()) {
        auto& random = host().random;
        shot.transform().SetParent(nullptr, true);
        if (engine::Rigidbody2D* body = shot.rigidbody.get()) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->SetVelocity({random.Range(-10.0f, 10.0f), random.Range(0.0f, 10.0f)});
            body->SetAngularVelocity(random.Range(-2500.0f, 2500.0f));
        }
        gameObject().AddComponent<Janitor>();
        disappearTimer_ = kNailDisappear;
        ReleasePinnedLimb();
    }
    if (disappearTimer_ == -1.0f) return false;
    if (disappearTimer_ > 0.0f) disappearTimer_ -= dt;
    if (disappearTimer_ > 0.0f) return false;
    host().Destroy(gameObject());
    return true;
}

bool ProjectileNail::Enter(Projectile& shot, engine::Collider2D& other) {
    EnterNail(shot, other);
    return true;
}

void ProjectileNail::Gone(Projectile&) {
    ReleasePinnedLimb();
}

void ProjectileNail::ReleasePinnedLimb() {
    engine::Rigidbody2D* limb = limbToNail.get();
    if (!limb) return;
    limb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // The limb's own mass setting comes back with its mass (a fighter's limbs have set masses).
    limb->SetUseAutoMass(nailedLimbAutoMass_);
    limb->SetMass(nailedLimbMass);
    limbToNail.reset();
}

void ProjectileNail::EnterNail(Projectile& shot, engine::Collider2D& other) {
    if (isNailed) return;
    engine::GameObject& x = other.gameObject();
    if (!isNailInsideOfLimb && x.CompareTag(kLimbTag) &&
        x.name().find("Skin") == std::string::npos) {
        if (auto* limb = x.GetComponent<Limb>(); limb && !limb->isDeactivated) {
            isNailInsideOfLimb = true;
            shot.OrderNextToSkin(x.transform());
            if (!shot.isDummy(*limb)) shot.DamageLimb(*limb, shot.damage, HitCause::Shot);
            if (limb->rigidbody) {
                limbToNail = limb->rigidbody;
                nailedLimbMass = limb->rigidbody->mass();
                nailedLimbAutoMass_ = limb->rigidbody->useAutoMass();
            }
        }
    }
    if (x.CompareTag(kArenaTag)) {
        if (engine::Rigidbody2D* body = shot.rigidbody.get()) {
            body->SetVelocity({0.0f, 0.0f});
            // Held in the wall, not by gravity.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        shot.transform().SetParent(&x.transform(), true);
        if (engine::Collider2D* main = shot.collider.get()) main->SetEnabled(false);
        isNailed = true;
    }
}

void ProjectileNail::SweepPath(Projectile& shot, engine::Rigidbody2D& body) {
    if (isNailed) return;
    auto* physics = host().GetService<engine::Physics2D>();
    const engine::Collider2D* own = shot.collider.get();
    if (!physics || !own) return;
    const engine::Vec2 step = body.velocity() * host().time.fixedDeltaTime;
    const float length = step.Length();
    if (length <= 0.0f) return;
    const engine::Vec2 from = body.position();
    for (const engine::RaycastHit2D& hit : physics->RaycastAll(from, step, length)) {
        engine::Collider2D* c = hit.collider.get();
        if (!c || c == own || c->isTrigger() || !MayTouch(*physics, *own, *c)) continue;
        engine::GameObject& x = c->gameObject();
        if (x.CompareTag(kArenaTag)) {
            // Driven into the arena where it meets it, the pinned limb with it.
            body.SetPosition(hit.point);
            EnterNail(shot, *c);
            return;
        }
        if (x.CompareTag(kLimbTag)) EnterNail(shot, *c);
    }
}

}  // namespace Brawlmere
