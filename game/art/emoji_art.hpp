#pragma once
// The fighters' speech bubbles: a white bubble with a tail at its bottom left (the pivot, which
// sits by the speaker's head) around one emoji face.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

// 0 smile, 1 laughing, 2 angry, 3 crying, 4 shocked, 5 cool, 6 skull, 7 heart, 8 tongue out,
// 9 nervous sweat; any other number is the smile.
engine::Sprite PaintEmojiBubble(int emoji);

}  // namespace Brawlmere
