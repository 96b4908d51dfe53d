#pragma once
// The zombie's voice: two idle moans, a grunt as it reaches, a wet bite, a dying groan.
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

struct ZombieVoice {
    engine::AudioClipPtr eat, take, wonder1, wonder2, death;
};

// Synthesized once and shared by every zombie.
const ZombieVoice& ZombieSounds();

}  // namespace Brawlmere::sound
