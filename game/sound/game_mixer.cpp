/*
 * Builds the mixer's group tree, exposes three parameters by name, then fills the paused snapshot
 * and returns shared handles to it all. Groups come first because parameters and snapshot values
 * refer to them.
 */
#include "game/sound/game_mixer.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/core/host.hpp"

namespace Brawlmere {

namespace {
// The music is muffled more than the effects when paused, but its volume is left alone.
constexpr float kPausedMusicMuffle = -18.0f;
constexpr float kPausedEffectsVolume = -10.0f;
constexpr float kPausedEffectsMuffle = -12.0f;
}  // namespace

GameMixer BuildGameMixer(engine::Host& host) {
    using engine::MixerProperty;
    GameMixer m;
    auto* service = host.GetService<engine::AudioService>();
    // Without an audio service the mixer is created directly, so callers get a usable set of
    // groups either way.
    m.mixer = service ? service->CreateMixer("Brawlmere") : engine::AudioMixer::Create("Brawlmere");
    m.music = m.mixer->AddGroup("Music");
    m.sounds = m.mixer->AddGroup("Sounds");
    // A parent must exist before its children, so the order of these calls follows the tree
    // downwards.
    m.effects = m.mixer->AddGroup("Effects", m.sounds);
    m.interface = m.mixer->AddGroup("Interface", m.sounds);
    m.destructions = m.mixer->AddGroup("Destructions", m.effects);
    m.collisions = m.mixer->AddGroup("Collisions", m.effects);
    m.weapons = m.mixer->AddGroup("Weapons", m.effects);
    m.gems = m.mixer->AddGroup("Gems", m.effects);
    m.mixer->ExposeParameter(GameMixer::kVolumeOfMusic, *m.music, MixerProperty::Volume);
    m.mixer->ExposeParameter(GameMixer::kVolumeOfSounds, *m.sounds, MixerProperty::Volume);
    m.mixer->ExposeParameter(GameMixer::kPitchOfSounds, *m.effects, MixerProperty::Pitch);

    // Nothing is set on this snapshot, so it adds no changes of its own to the groups.
    m.unpaused = m.mixer->AddSnapshot("Unpaused");
    m.paused = m.mixer->AddSnapshot("Paused");
    m.paused->Set(*m.music, MixerProperty::Muffle, kPausedMusicMuffle);
    // The values go on the four leaf groups, so Interface, which lies outside Effects, keeps its
    // level.
    for (const auto& group : {m.destructions, m.collisions, m.weapons, m.gems}) {
        m.paused->Set(*group, MixerProperty::Volume, kPausedEffectsVolume);
        m.paused->Set(*group, MixerProperty::Muffle, kPausedEffectsMuffle);
    }
    return m;
}

}  // namespace Brawlmere
