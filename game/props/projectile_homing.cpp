/*
 * Steer first turns the shot along the velocity it arrives with, then picks a limb if it holds
 * none, and last replaces the velocity with one aimed at that limb. A deactivated limb is kept,
 * not swapped for another, and the shot flies on as it was.
 */
#include "game/props/projectile_homing.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

void ProjectileHoming::Steer(Projectile& shot, engine::Rigidbody2D& body, const Character* owner) {
    const engine::Vec2 v = body.velocity();
    if (body.bodyType() == engine::RigidbodyType2D::Dynamic && (v.x != 0.0f || v.y != 0.0f))
        shot.transform().SetRotation(std::atan2(v.y, v.x) * engine::kRad2Deg +
                                     (shot.isCharacterMirrored ? 180.0f : 0.0f));
    if (!pickedLimb) {
        const Character* target = owner ? owner->opponent.get() : nullptr;
        if (target && !target->activeLimbs.empty()) {
            const int n = static_cast<int>(target->activeLimbs.size());
            pickedLimb = target->activeLimbs[static_cast<size_t>(host().random.Range(0, n))];
        }
    }
    const Limb* limb = pickedLimb.get();
    // Normalizing makes the speed the same at any distance: a force of 500 and a step of 0.02 give
    // 10.
    if (limb && !limb->isDeactivated && limb->rigidbody)
        body.SetVelocity((limb->rigidbody->position() - body.position()).Normalized() * force *
                         host().time.fixedDeltaTime);
}

}  // namespace Brawlmere
