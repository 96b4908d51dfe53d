/*
 * Wounding a limb sets its isFrozen flag and does nothing else.
 */
#include "game/props/projectile_freezer.hpp"

#include "game/characters/limb.hpp"

namespace Brawlmere {

void ProjectileFreezer::Wound(Projectile&, Limb& limb) {
    limb.isFrozen = true;
}

}  // namespace Brawlmere
