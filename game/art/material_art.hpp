#pragma once
// The body material pictures: a tile of each material's surface.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

inline constexpr int kMaterialPictureSize = 128;

// Material numbers 0 to 8 (Wood, Metal, Grass, Rubber, Plastic, Glass, Rock, Carton, Cotton);
// other numbers draw wood.
engine::Sprite PaintMaterialPicture(int code);

}  // namespace Brawlmere
