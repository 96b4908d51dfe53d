#pragma once
// The game's mixer:
//
//   Master ─┬─ Music                       "Volume of Music"
//           └─ Sounds                      "Volume of Sounds"
//               ├─ Effects                 "Pitch of Sounds"
//               │   └─ Destructions, Collisions, Weapons, Gems
//               └─ Interface
//
// Interface sounds follow the sounds' volume but not their pitch, so the pause menu still
// clicks while the effects stand still. The paused snapshot muffles the music and pulls the
// four effect groups back; the unpaused one is the plain mix.
#include <memory>

#include "engine/audio/audio_mixer.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

struct GameMixer {
    static constexpr const char* kVolumeOfMusic = "Volume of Music";
    static constexpr const char* kVolumeOfSounds = "Volume of Sounds";
    static constexpr const char* kPitchOfSounds = "Pitch of Sounds";

    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music, sounds, effects, interface;
    std::shared_ptr<engine::AudioMixerGroup> destructions, collisions, weapons, gems;
    std::shared_ptr<engine::AudioMixerSnapshot> unpaused, paused;
};

// Made through the host's audio service when it has one, so its blends run every frame.
GameMixer BuildGameMixer(engine::Host& host);

}  // namespace Brawlmere
