#pragma once
// The fighter's body in each material: one picture a body part, in the part's frame.
#include "engine/render/sprite.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

// Material numbers 0 to 8 as the character has them; others draw wood. Plastic is painted
// near white: the fighter tints its plastic limbs with a colour of its own.
engine::Sprite PaintBodyPart(int materialCode, SkinPart part);

}  // namespace Brawlmere
