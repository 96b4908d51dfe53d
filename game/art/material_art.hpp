#pragma once
// The body material pictures: a tile of each material's surface.
#include "engine/render/sprite.hpp"
#include "game/art/material_surface.hpp"

namespace Brawlmere {

inline constexpr int kMaterialPictureSize = 128;

// A tile of this surface (a material row's).
engine::Sprite PaintMaterialPicture(art::MaterialSurface surface);

}  // namespace Brawlmere
