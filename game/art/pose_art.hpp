#pragma once
// The pose pictures: the stick figure holding each of the character's eight poses.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

inline constexpr int kPosePictureSize = 128;

// Pose numbers 1 to 8, as the character's animation takes them; other numbers draw the
// standing pose.
engine::Sprite PaintPosePicture(int pose);

}  // namespace Brawlmere
