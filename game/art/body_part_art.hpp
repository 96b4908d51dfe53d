#pragma once
// The fighter's body in each material: one picture a body part, in the part's frame.
#include "engine/render/sprite.hpp"
#include "game/art/material_surface.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

// Material numbers 0 to 8 as the character has them (others draw wood's details), with the
// material's surface. Plastic is painted near white: the fighter tints its plastic limbs with a
// colour of its own.
engine::Sprite PaintBodyPart(int materialCode, art::MaterialSurface surface, SkinPart part);

}  // namespace Brawlmere
