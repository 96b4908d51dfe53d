#pragma once
// The sandbox's "Random Weapons" draw: a weapon for the back arm and, maybe, one for the front.
#include <memory>
#include <span>
#include <utility>

#include "game/content/content_records.hpp"

namespace engine {
class Random;
}

namespace Brawlmere {

namespace RandomWeapons {
using Record = std::shared_ptr<const ItemStruct>;
}

// From the unlocked ranged items: the back arm always gets one that is a weapon (it has a
// template), the front arm any, "Nothing" included. Both empty when no weapon is unlocked.
std::pair<RandomWeapons::Record, RandomWeapons::Record> DrawRandomWeapons(
    std::span<const RandomWeapons::Record> items, engine::Random& random);

}  // namespace Brawlmere
