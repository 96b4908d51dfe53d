#pragma once
// The arena pictures: what the camera sees of each arena's backdrop, shrunk to a tile.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

inline constexpr int kArenaPictureWidth = 256;
inline constexpr int kArenaPictureHeight = 144;

// Arena 0 Field .. 5 Space, as BackdropArt::Arena numbers them.
engine::Sprite PaintArenaPicture(int arenaNumber);

}  // namespace Brawlmere
