/*
 * Packs a hit into a short positional list for the network and unpacks it again, filling in
 * defaults for entries left off.
 */
#include "game/characters/hit_wire.hpp"

namespace Brawlmere {

engine::NetValueList HitToWire(const Hit& hit) {
    engine::NetValueList wire{engine::NetValue(hit.amount)};
    // Entries are read by position, so an elemental hit must send its sound flag even when true:
    // amount 2 becomes [2, true, true], a plain hit just [2].
    if (!hit.playSound || hit.elemental) wire.emplace_back(hit.playSound);
    if (hit.elemental) wire.emplace_back(hit.elemental);
    return wire;
}

std::optional<Hit> HitFromWire(const engine::NetValueList& wire) {
    if (wire.empty()) return std::nullopt;
    Hit hit{.amount = wire[0].Or(0.0f), .cause = HitCause::Remote};
    if (wire.size() > 1) hit.playSound = wire[1].Or(true);
    if (wire.size() > 2) hit.elemental = wire[2].Or(false);
    return hit;
}

}  // namespace Brawlmere
