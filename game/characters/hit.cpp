/*
 * Gives each cause of a hit the short word that traces print; the views point at string literals,
 * so they never go stale.
 */
#include "game/characters/hit.hpp"

namespace Brawlmere {

std::string_view HitCauseName(HitCause cause) {
    switch (cause) {
        case HitCause::Shot:
            return "shot";
        case HitCause::Thrown:
            return "thrown";
        case HitCause::Melee:
            return "melee";
        case HitCause::Explosion:
            return "explosion";
        case HitCause::Fire:
            return "fire";
        case HitCause::Lightning:
            return "lightning";
        case HitCause::Bite:
            return "bite";
        case HitCause::Impact:
            return "impact";
        // These causes have no word of their own and leave the switch for the shared one below.
        case HitCause::OutOfWeapons:
        case HitCause::Remote:
            break;
    }
    return "other";
}

}  // namespace Brawlmere
