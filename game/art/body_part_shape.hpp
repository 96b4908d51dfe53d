#pragma once
// The outline of a body part inside its picture, which bodies, clothes and cracks all draw to.
#include "game/art/body_part_frame.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere::art {

// The part's body, grown by `grow` pixels (clothes stand proud of it, cracks keep inside).
Shape BodyPartShape(const BodyPartFrame& frame, float grow = 0.0f);
// The bone of a capsule: the segment its round ends sit on (its centre twice for others).
void BodyPartBone(const BodyPartFrame& frame, engine::Vec2& a, engine::Vec2& b);
// A sprite of the canvas with the part's pivot and pixels per unit.
engine::Sprite BodyPartSprite(const PictureCanvas& canvas, const BodyPartFrame& frame);

}  // namespace Brawlmere::art
