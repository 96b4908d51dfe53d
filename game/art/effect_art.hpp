#pragma once
// The pictures of a fighter's small effects: the rope across a parted joint, the juice droplets
// of a hit limb and the stains they leave. All are near white, tinted by whoever shows them.
#include <string>

#include "engine/render/sprite.hpp"

namespace Brawlmere {

class ArtRegistry;

inline constexpr int kJuiceStainShapes = 3;

inline const std::string kRopePicture = "Effect/Rope";
inline const std::string kJuiceDropletPicture = "Effect/Juice Droplet";
// Shapes 0 to kJuiceStainShapes - 1.
std::string JuiceStainPicture(int shape);

// One unit long from its pivot at the bottom, so a y scale is the rope's length.
engine::Sprite PaintRope();
engine::Sprite PaintJuiceDroplet();
engine::Sprite PaintJuiceStain(int shape);

void RegisterEffectArt(ArtRegistry& registry);

}  // namespace Brawlmere
