#pragma once
// Plays every sound effect and the background music. Effects are clips picked at random from a
// set, played where something happened with a slight random pitch through one of four mixer
// groups, and removed when they end. The music is a playlist the pause menu steps through.
// Every frame the effects' pitch follows the time scale, so slow motion slows them too.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ManagerAudio : public engine::Component {
public:
    enum class mixerGroup { Destructions = 0, Collisions = 1, Weapons = 2, Gems = 3 };

    // Effects within this distance of the ear (which sits 10 m before the arena) play at full
    // level; farther ones fade.
    static constexpr float kEffectsFullLevelDistance = 10.0f;
    static constexpr float kEffectsSpatialBlend = 0.9f;

    engine::AudioClips meleeCollisionSounds;
    // The effects made since the last scene load that still play: one that ended leaves the
    // list when it next grows, so a long fight does not hoard them.
    std::vector<engine::Handle<engine::AudioSource>> activeSoundsAudioSources;
    engine::Handle<engine::AudioSource> audioSourceUI;
    engine::Handle<engine::AudioSource> audioSourceMusic;
    engine::Handle<engine::GameObject> destructionsGroup, collisionsGroup, weaponsGroup, gemsGroup;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroupMusic;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroupSounds;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroupDestructions, mixerGroupCollisions,
        mixerGroupWeapons, mixerGroupGems;
    engine::AudioClips musicTracks;
    std::vector<std::string> musicTracksNames;
    std::shared_ptr<engine::AudioMixerSnapshot> snapshotPaused, snapshotUnpaused;
    engine::AudioClipPtr whooshSound, brainFallSound, brainDeathSound, punchKick1Sound,
        punchKick2Sound, punchKick3Sound;

    // One effect from `audioClips` at the transform's position; nothing when sounds are off.
    void MakeSound(const engine::AudioClips& audioClips, const engine::Transform* transform,
                   mixerGroup group);

    void PlayMusic(engine::AudioClipPtr audioClip);
    void PlayNextMusicTrack();
    void PlayPreviousMusicTrack();

    void SetMusicVolume(float value);
    void MuteMusic();
    void UnmuteMusic();
    void SetSoundVolume(float value);
    void MuteSounds();
    void UnmuteSounds();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::AudioMixer* Mixer() const;
    engine::GameObject* HolderOf(mixerGroup group) const;
    std::shared_ptr<engine::AudioMixerGroup> MixerGroupOf(mixerGroup group) const;
    void PlayTrack(int index);
    void ApplyPitchRule();

    engine::SubscriptionId sceneLoadedSubscription_ = 0;
    int effectsSinceLoad_ = 0;  // gives each new effect its priority
};

}  // namespace Brawlmere
