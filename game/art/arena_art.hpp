#pragma once
// The arena pictures: what the camera sees of each arena's backdrop, shrunk to a tile.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

inline constexpr int kArenaPictureWidth = 256;
inline constexpr int kArenaPictureHeight = 144;

struct BackdropArt;

// The picture of the arena with this backdrop.
engine::Sprite PaintArenaPicture(const BackdropArt& art);

}  // namespace Brawlmere
