/*
 * Land spends one bounce for each arena contact and answers true while any were left: with bounces
 * at 2, the third such contact answers false. Other contacts cost no bounce.
 */
#include "game/props/projectile_ricochet.hpp"

#include "engine/core/game_object.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/props/projectile.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

bool ProjectileRicochet::Land(Projectile& shot, engine::GameObject& other, engine::Collider2D&) {
    if (!other.CompareTag(kArenaTag) || bounces <= 0) return false;
    --bounces;
    PlayEffect(shot.ricochetSounds, shot.transform(), ManagerAudio::mixerGroup::Collisions);
    return true;
}

}  // namespace Brawlmere
