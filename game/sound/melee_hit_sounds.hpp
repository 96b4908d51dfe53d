#pragma once
// Sounds some melee weapons make of their own when they strike: the guitar's strings twanging and
// the frying pan's clang.
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

engine::AudioClips GuitarTwangs(int variants);
engine::AudioClips PanClangs(int variants);

}  // namespace Brawlmere::sound
