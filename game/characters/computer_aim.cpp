#include "game/characters/computer_aim.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/transform.hpp"
#include "engine/physics/collider2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"

namespace Brawlmere {

namespace {
// The aim keeps this share of the body's height away from its top and bottom edges, so a shot
// that arrives a little off still meets a limb.
constexpr float kEdgeShare = 0.2f;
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
    const float edge = (high - low) * kEdgeShare;
    aim.y = std::clamp(aim.y, std::min(low + edge, gem.y), std::max(high - edge, gem.y));
    return aim;
}

}  // namespace Brawlmere
