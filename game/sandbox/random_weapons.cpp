/*
 * Sorts the items into two lists in one pass and draws once from each. The draws are independent,
 * so both arms can get the same item.
 */
#include "game/sandbox/random_weapons.hpp"

#include <vector>

#include "engine/core/random.hpp"

namespace Brawlmere {

namespace {

const RandomWeapons::Record& Any(const std::vector<RandomWeapons::Record>& from,
                                 engine::Random& random) {
    // The list must not be empty, or there is no valid index to draw.
    return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

}  // namespace

std::pair<RandomWeapons::Record, RandomWeapons::Record> DrawRandomWeapons(
    std::span<const RandomWeapons::Record> items, engine::Random& random) {
    std::vector<RandomWeapons::Record> ranged, armed;
    for (const RandomWeapons::Record& record : items)
        if (record && record->isUnlocked && !record->isMelee) {
            ranged.push_back(record);
            if (record->prefab) armed.push_back(record);
        }
    // Every armed item is also in ranged, so this one check covers both draws.
    if (armed.empty()) return {};
    const RandomWeapons::Record back = Any(armed, random);
    return {back, Any(ranged, random)};
}

}  // namespace Brawlmere
