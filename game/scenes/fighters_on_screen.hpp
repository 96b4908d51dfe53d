#pragma once
// Where the two fighters are drawn: each one's box around its limbs (clothes included, held items
// not) in screen pixels, origin bottom left, through the main camera. For tools and tests that
// check the framing.
#include <vector>

#include "engine/core/math.hpp"
#include "game/trace/trace.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

struct FighterOnScreen {
    FighterSide side = FighterSide::Left;
    engine::Rect screenRect;
};

// The left fighter first; a fighter that is not there, or has no limb left, is left out.
std::vector<FighterOnScreen> FightersOnScreen(const engine::Host& host);

}  // namespace Brawlmere
