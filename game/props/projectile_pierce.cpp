// A shot that goes through: it wounds the first limbs it meets and flies on at the speed it had,
// until a limb past those stops it as any bullet's flight ends.
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/limb.hpp"
#include "game/props/armoury_helpers.hpp"
#include "game/props/projectile.hpp"

namespace Brawlmere {

void Projectile::GoThrough(Limb& limb, engine::Collider2D& own) {
    HitLimb(limb, own);
    --limbsToPierce;
    // The contact has already been solved: the shot gets back the flight it had before it, and
    // this limb no longer stands in its way.
    if (engine::Rigidbody2D* body = rigidbody.get()) {
        body->SetVelocity(heading * speed);
        body->SetAngularVelocity(0.0f);
    }
    if (auto* physics = host().GetService<engine::Physics2D>(); physics && limb.collider)
        IgnorePairs(*physics, CollidersInTree(gameObject()), {limb.collider});
}

}  // namespace Brawlmere
