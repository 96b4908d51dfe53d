/*
 * Launch schedules the object's destruction; zero or negative seconds schedule nothing.
 */
#include "game/props/projectile_lifetime.hpp"

#include "engine/core/host.hpp"

namespace Brawlmere {

void ProjectileLifetime::Launch(Projectile&, engine::Rigidbody2D*) {
    if (seconds > 0.0f) host().Destroy(gameObject(), seconds);
}

}  // namespace Brawlmere
