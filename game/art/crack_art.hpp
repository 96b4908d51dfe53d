#pragma once
// Cracks over a body part, worse at every stage, in the part's frame. Drawn white: the fighter
// tints them with its gem's colour.
#include "engine/render/sprite.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

inline constexpr int kCrackStages = 3;

// Stage 1 (a first crack) to kCrackStages (shattered); a stage holds every crack of the ones
// before it. Other stages draw the nearest one.
engine::Sprite PaintCrack(SkinPart part, int stage);

}  // namespace Brawlmere
