/*
 * Looks up the drawn size of a shot or a spent container in a table indexed by the enumerator's
 * value, so the sizes must stand in enum order.
 */
#include "game/art/weapon_looks.hpp"

#include <iterator>

namespace Brawlmere {

using enum ShotLook;
using enum ContainerLook;

engine::Vec2 ShotSize(ShotLook shot) {
    // In the order of ShotLook, along the flight.
    constexpr engine::Vec2 kSizes[] = {
        {},       {},       {8, 3},   {10, 5},  {4, 4},  {28, 3}, {12, 10},
        {11, 15}, {11, 9},  {32, 10}, {16, 13}, {20, 4}, {5, 5},  {58, 8},
        {15, 5},  {16, 16}, {17, 7},  {20, 7},  {17, 4}, {11, 9},
    };
    // Catches a look inserted before SlimeGob without a size; if another look becomes the last,
    // name that one here.
    static_assert(std::size(kSizes) == static_cast<size_t>(SlimeGob) + 1);
    return kSizes[static_cast<size_t>(shot)];
}

engine::Vec2 ContainerSize(ContainerLook container) {
    constexpr engine::Vec2 kSizes[] = {{}, {6, 3}, {10, 5}, {11, 4}};
    static_assert(std::size(kSizes) == static_cast<size_t>(BigCasing) + 1);
    return kSizes[static_cast<size_t>(container)];
}

}  // namespace Brawlmere
