#pragma once
// The pieces that fly when a limb breaks, a few shapes per body material.
#include "engine/render/sprite.hpp"
#include "game/art/material_surface.hpp"

namespace Brawlmere {

inline constexpr int kDebrisPieces = 4;
inline constexpr float kDebrisPixelsPerUnit = 160.0f;

// Material numbers 0 to 8 as the character has them (others draw wood's shapes), with the
// material's surface; pieces 0 to kDebrisPieces - 1. Metal's last two pieces are sparks; plastic
// is near white, to be tinted.
engine::Sprite PaintDebris(int materialCode, art::MaterialSurface surface, int piece);

}  // namespace Brawlmere
