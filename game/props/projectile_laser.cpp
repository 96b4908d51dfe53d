#include "game/props/projectile_laser.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace Brawlmere {

void ProjectileLaser::Launch(Projectile&, engine::Rigidbody2D* body) {
    if (body) body->SetGravityScale(0.0f);
}

bool ProjectileLaser::Parried(Projectile&) {
    // Its body and colliders leave the world at once: nothing more to turn.
    host().Destroy(gameObject());
    return true;
}

}  // namespace Brawlmere
