#pragma once
// Sounds of bodies: limbs hit in each body material, limbs thudding on the arena and breaking,
// punches and kicks, juice splats, the sandbox brain's fall and death.
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

inline constexpr int kBodyMaterials =
    9;  // Wood, Metal, Grass, Rubber, Plastic, Glass, Rock, Carton, Cotton

// Hits on a limb of body material `material` (0..8); empty for any other value.
engine::AudioClips MaterialHits(int material, int variants);
engine::AudioClips LimbThuds(int variants);
engine::AudioClips LimbBreaks(int variants);
engine::AudioClipPtr PunchKick(int which);  // 1, 2 or 3
engine::AudioClips Splats(int variants);
engine::AudioClipPtr BrainFall();
engine::AudioClipPtr BrainDeath();

}  // namespace Brawlmere::sound
