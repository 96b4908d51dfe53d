#pragma once
// The clothes of every skin, one picture a body part in the part's frame, drawn over the body.
#include "engine/render/sprite.hpp"
#include "game/content/content_tables.hpp"

namespace Brawlmere {

// Whether the skin at catalogue position `skin` wears anything on `part`: not the parts the
// skin leaves alone, and nothing at all for the first skin, which is no costume.
bool SkinDresses(int skin, SkinPart part);

// The skin's clothing on `part`; a part it does not dress is a clear picture of the part's size,
// so a whole costume put on takes off what was there. Positions outside the catalogue draw
// nothing.
engine::Sprite PaintSkinPart(int skin, SkinPart part);

}  // namespace Brawlmere
