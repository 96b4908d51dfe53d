#pragma once
// Firing sounds of the guns that fire no bullet: the blower's gust, the flamethrower's burst, the
// spitter's gob, the harpoon's spring, the eater gun's critter, the cold gun's frost, and the
// launchers' tube thumps (a rocket hissing away, a grenade popping out).
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

enum class LauncherKind { Rocket, Grenade };

engine::AudioClips AirBlasts(int variants);
engine::AudioClips FlameBursts(int variants);
engine::AudioClips SlimeSpits(int variants);
engine::AudioClips HarpoonShots(int variants);
engine::AudioClips CritterLaunches(int variants);
engine::AudioClips FrostShots(int variants);
engine::AudioClips LauncherShots(LauncherKind kind, int variants);

}  // namespace Brawlmere::sound
