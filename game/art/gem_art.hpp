#pragma once
// The soul gem pictures. Drawn in pale greys so that the colour the gem is shown in (the
// player's colour) comes through.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

inline constexpr int kGemPictureSize = 128;

// 0 the jump gem (a cut stone), 1 the fight gem (a pointed crystal); other codes draw 0.
engine::Sprite PaintGemPicture(int code);

}  // namespace Brawlmere
