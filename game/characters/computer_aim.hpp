#pragma once
// Where the computer aims at a fighter: at its gem, moved by the arm's own vertical inaccuracy,
// but never above or below the fighter's body. A fighter lying on the ground is a band a few
// centimetres tall; an offset meant for a standing body would put every shot into the ground in
// front of it or over it.
#include "engine/core/math.hpp"

namespace Brawlmere {

class Character;

// The gem plus `offset`, its height kept within the target's live limbs (the gem's own height is
// always allowed). Without a gem, the offset alone.
engine::Vec2 ComputerAimPoint(const Character& target, engine::Vec2 offset);

}  // namespace Brawlmere
