/*
 * Launch turns gravity off when the shot has a body, and Parried destroys the shot's object.
 */
#include "game/props/projectile_laser.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace Brawlmere {

void ProjectileLaser::Launch(Projectile&, engine::Rigidbody2D* body) {
    if (body) body->SetGravityScale(0.0f);
}

void ProjectileLaser::Parried(Projectile&) {
    host().Destroy(gameObject());
}

}  // namespace Brawlmere
