#pragma once
// Where the computer aims at a fighter: at its gem, moved by the arm's own vertical inaccuracy,
// but never above or below the fighter's body. A fighter lying on the ground is a band a few
// centimetres tall; an offset meant for a standing body would put every shot into the ground in
// front of it or over it. A shot that falls under gravity is aimed above the point by as much as
// it will drop on the way.
#include "engine/core/math.hpp"

namespace Brawlmere {

class Character;
class Item;

// The gem plus `offset`, its height kept within the target's live limbs (the gem's own height is
// always allowed). Without a gem, the offset alone.
engine::Vec2 ComputerAimPoint(const Character& target, engine::Vec2 offset);

// Whether the item's shots fall under gravity from the moment they leave it.
bool FiresLobbedShots(const Item& item);

// A point along the launch direction from `from` that brings a shot at `speed` down on `target`
// under `gravity` (downward acceleration, world units a second squared) by the flatter of the two
// arcs; beyond the shot's reach, the farthest-reaching direction. The point lies as far from
// `from` as the target does.
engine::Vec2 LobbedAimPoint(engine::Vec2 from, engine::Vec2 target, float speed, float gravity);

}  // namespace Brawlmere
