/*
 * Picks a point on a target's body and, for weapons whose shots fall, turns a point into the
 * direction to launch in. The first step reads the target's gem and live limbs, the second only
 * solves the flight from speed and gravity. Nothing is kept between calls.
 */
#include "game/characters/computer_aim.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.hpp"
#include "engine/physics/collider2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/content/weapon_table.hpp"
#include "game/props/item.hpp"

namespace Brawlmere {

namespace {
// The aim keeps this share of the body's height away from its top and bottom edges, so a shot
// that arrives a little off still meets a limb.
constexpr float kEdgeShare = 0.2f;
constexpr float kFarthestArc = 0.7853982f;  // 45 degrees
}  // namespace

engine::Vec2 ComputerAimPoint(const Character& target, engine::Vec2 offset) {
    if (!target.gem) return offset;
    const engine::Vec2 gem = target.gem->position();
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const Limb* limb : target.activeLimbs) {
        if (!limb || limb->isDeactivated || !limb->collider) continue;
        const engine::Rect box = limb->collider->bounds();
        low = std::min(low, box.y);
        high = std::max(high, box.y + box.height);
    }
    engine::Vec2 aim = gem + offset;
    // No live limb with a collider was found, so there is no height to clamp to.
    if (low > high) return aim;
    const float edge = (high - low) * kEdgeShare;
    // Both limits stretch to take in the gem, which also keeps them in order for clamp. A body
    // from 0 to 2 allows 0.4 to 1.6; a gem at 1.8 raises the top to 1.8.
    aim.y = std::clamp(aim.y, std::min(low + edge, gem.y), std::max(high - edge, gem.y));
    return aim;
}

bool FiresLobbedShots(const Item& item) {
    const WeaponSpec* spec = WeaponSpecOf(item.unlockName);
    return spec && (spec->flags & kLobbed) != 0;
}

engine::Vec2 LobbedAimPoint(engine::Vec2 from, engine::Vec2 target, float speed, float gravity) {
    const engine::Vec2 d = target - from;
    const float dx = std::fabs(d.x);
    const float distance = d.Length();
    if (gravity <= 0.0f || speed <= 0.0f || dx < 1e-3f) return target;
    const float v2 = speed * speed;
    // Negative when the target is out of reach, which falls back to 45 degrees. Otherwise the
    // minus root gives the flatter of two arcs: speed 10, gravity 10 and a level target 5 away
    // give 7500, so about 15 degrees.
    const float disc = v2 * v2 - gravity * (gravity * dx * dx + 2.0f * d.y * v2);
    const float angle = disc < 0.0f ? kFarthestArc : std::atan2(v2 - std::sqrt(disc), gravity * dx);
    const float side = d.x < 0.0f ? -1.0f : 1.0f;
    // A point along the launch direction, as far off as the target, not the place of impact.
    return from + engine::Vec2{side * std::cos(angle), std::sin(angle)} * distance;
}

}  // namespace Brawlmere
