#pragma once
// The skin pictures of the screens: the standing fighter, in wood, wearing the whole costume.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

inline constexpr int kSkinPreviewSize = 128;

// Catalogue positions of the skins; the first, no costume, shows the bare figure.
engine::Sprite PaintSkinPreview(int skin);

}  // namespace Brawlmere
