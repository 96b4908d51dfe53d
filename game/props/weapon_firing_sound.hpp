#pragma once
// What a weapon sounds like, from its row: the row's sound family, made particular by what the
// weapon fires (a gust for the blower, a roar for the flamethrower, a spring for the harpoon, …),
// and pitched by the heft of one shot, so weapons of one family do not all sound alike: a heavy
// round booms lower than a light one.
#include "engine/audio/audio_clip.hpp"
#include "game/content/weapon_table.hpp"

namespace Brawlmere {

struct SoundLibrary;

// The clips one action of the weapon plays; empty for melee weapons (they whoosh as they swing).
// Made once per weapon and shared.
engine::AudioClips WeaponFiringSound(const WeaponRow& row, const SoundLibrary& library);
// The factor a weapon's firing clips are pitched by (1: as the family has them).
float WeaponSoundPitch(const WeaponSpec& spec);
// A melee weapon's own sound when it strikes, its row's family (the guitar's twang, the pan's
// clang); empty for the ones that only hit.
engine::AudioClips WeaponStrikeSound(const WeaponSpec& spec, const SoundLibrary& library);

}  // namespace Brawlmere
