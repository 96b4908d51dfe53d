#pragma once
// Sounds of bodies: limbs hit in each body material, limbs thudding on the arena and breaking,
// punches and kicks, juice splats, the sandbox brain's fall and death.
#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

struct ImpactRecipe;

// The body materials the library keeps hits for (the material table's rows, by code).
inline constexpr int kBodyMaterials = 9;

// Hits on a limb of the body material with this name and code, from its row's recipe.
engine::AudioClips MaterialHits(std::string_view material, int code, const ImpactRecipe& recipe,
                                int variants);
// What a hit on each body material sounds like, one recipe a material (its row's).
ImpactRecipe WoodKnock();
ImpactRecipe MetalClank();
ImpactRecipe GrassSwish();
ImpactRecipe RubberBounce();
ImpactRecipe PlasticTock();
ImpactRecipe GlassClink();
ImpactRecipe RockThud();
ImpactRecipe CartonBump();
ImpactRecipe CottonPat();
engine::AudioClips LimbThuds(int variants);
engine::AudioClips LimbBreaks(int variants);
engine::AudioClipPtr PunchKick(int which);  // 1, 2 or 3
engine::AudioClips Splats(int variants);
engine::AudioClipPtr BrainFall();
engine::AudioClipPtr BrainDeath();

}  // namespace Brawlmere::sound
