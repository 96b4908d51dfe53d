#pragma once
// The surface of each body material as a colour per point, laid out for a 128-pixel tile: the
// material pictures show it whole, body parts and debris show it scaled to their size.
#include "engine/core/math.hpp"

namespace Brawlmere::art {

// The character's material numbers (the rows' codes), by which the painters tell materials
// apart beyond their surface (a head's crown, the debris' shapes).
enum MaterialCode { kWood, kMetal, kGrass, kRubber, kPlastic, kGlass, kRock, kCarton, kCotton };

using MaterialSurface = engine::Color (*)(engine::Vec2);

// The surfaces, one a material; each material's row (material_table.cpp) names its own.
engine::Color WoodSurface(engine::Vec2 p);
engine::Color MetalSurface(engine::Vec2 p);
engine::Color GrassSurface(engine::Vec2 p);
engine::Color RubberSurface(engine::Vec2 p);
engine::Color PlasticSurface(engine::Vec2 p);
engine::Color GlassSurface(engine::Vec2 p);
engine::Color RockSurface(engine::Vec2 p);
engine::Color CartonSurface(engine::Vec2 p);
engine::Color CottonSurface(engine::Vec2 p);

}  // namespace Brawlmere::art
