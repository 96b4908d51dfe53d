/*
 * Both calls break the shot's own object and return true, so the caller neither turns nor destroys
 * it.
 */
#include "game/props/projectile_breakable.hpp"

#include "game/props/hazard_links.hpp"

namespace Brawlmere {

bool ProjectileBreakable::Knocked(Projectile&) {
    BreakObject(gameObject());
    return true;
}

bool ProjectileBreakable::Land(Projectile&, engine::GameObject&, engine::Collider2D&) {
    BreakObject(gameObject());
    return true;
}

}  // namespace Brawlmere
