#pragma once
// A fighter's mumble as its speech bubble pops up: a few nonsense syllables of a small voice,
// each with its own vowel and pitch.
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

engine::AudioClips Mumbles(int variants);

}  // namespace Brawlmere::sound
