#pragma once
// A hit's network form, the "Damage" call's one argument: [amount, play sound = true,
// elemental = false], the trailing defaults left off. The cause stays local.
#include <optional>

#include "engine/net/net_value.hpp"
#include "game/characters/hit.hpp"

namespace Brawlmere {

engine::NetValueList HitToWire(const Hit& hit);
// Nothing for an empty list; an entry of the wrong type reads as its default.
std::optional<Hit> HitFromWire(const engine::NetValueList& wire);

}  // namespace Brawlmere
