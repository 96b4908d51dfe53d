#pragma once
// The surface of each body material as a colour per point, laid out for a 128-pixel tile: the
// material pictures show it whole, body parts and debris show it scaled to their size.
#include "engine/core/math.hpp"

namespace Brawlmere::art {

// The character's material numbers.
enum MaterialCode { kWood, kMetal, kGrass, kRubber, kPlastic, kGlass, kRock, kCarton, kCotton };

using MaterialSurface = engine::Color (*)(engine::Vec2);

// Material numbers 0 to 8 (Wood, Metal, Grass, Rubber, Plastic, Glass, Rock, Carton, Cotton);
// other numbers give wood.
MaterialSurface SurfaceOf(int code);

}  // namespace Brawlmere::art
