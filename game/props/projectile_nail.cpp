// A nail's path: it pins the first limb it passes through and is nailed where it meets the arena.
// Its body is a trigger, and a trigger is only tested where the body stands after each step: a
// harpoon covers more than a limb's width in one step, and once it carries a limb it is kinematic,
// which the physics never tests against the static arena. So each step the nail also sweeps the
// stretch it is about to fly and meets what lies on it, nearest first.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/raycast_hit2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/props/armoury_layers.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

namespace {

// Whether the physics would let these two touch at all (layers, ignored pairs, shared groups).
bool MayTouch(const engine::Physics2D& physics, const engine::Collider2D& a,
              const engine::Collider2D& b) {
    return !physics.GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer()) &&
           !a.SharesIgnoreGroup(b) && !physics.GetIgnoreCollision(a, b);
}

}  // namespace

void Projectile::EnterNail(engine::Collider2D& other) {
    if (isNailed) return;
    engine::GameObject& x = other.gameObject();
    if (!isNailInsideOfLimb && x.CompareTag(kLimbTag) &&
        x.name().find("Skin") == std::string::npos) {
        if (auto* limb = x.GetComponent<Limb>(); limb && !limb->isDeactivated) {
            isNailInsideOfLimb = true;
            OrderNextToSkin(x.transform());
            if (!isDummy(*limb)) DamageLimb(*limb, damage, HitCause::Shot);
            if (limb->rigidbody) {
                limbToNail = limb->rigidbody;
                nailedLimbMass = limb->rigidbody->mass();
                nailedLimbAutoMass_ = limb->rigidbody->useAutoMass();
            }
        }
    }
    if (x.CompareTag(kArenaTag)) {
        engine::Rigidbody2D* body = rigidbody.get();
        if (body) {
            body->SetVelocity({0.0f, 0.0f});
            // Held in the wall, not by gravity.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        transform().SetParent(&x.transform(), true);
        if (engine::Collider2D* main = collider.get()) main->SetEnabled(false);
        isNailed = true;
    }
}

void Projectile::SweepNailPath(engine::Rigidbody2D& body) {
    if (isNailed) return;
    auto* physics = host().GetService<engine::Physics2D>();
    const engine::Collider2D* own = collider.get();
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
            EnterNail(*c);
            return;
        }
        if (x.CompareTag(kLimbTag)) EnterNail(*c);
    }
}

}  // namespace Brawlmere
