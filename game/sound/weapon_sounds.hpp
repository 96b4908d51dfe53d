#pragma once
// Sounds of weapons: shots of each kind of gun, throws and swings, bullets ricocheting and
// striking, explosions, melee weapons clashing, the lightning gun's zap.
#include "engine/audio/audio_clip.hpp"

namespace Brawlmere::sound {

enum class GunKind { Pistol, Rifle, Shotgun, Heavy, Laser, Sniper };

engine::AudioClips GunShots(GunKind kind, int variants);
engine::AudioClipPtr Whoosh();
engine::AudioClips Throws(int variants);
engine::AudioClips Ricochets(int variants);
engine::AudioClips BulletImpacts(int variants);
engine::AudioClips Explosions(int variants);
engine::AudioClips MeleeClashes(int variants);
engine::AudioClips Zaps(int variants);

}  // namespace Brawlmere::sound
