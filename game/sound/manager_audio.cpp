/*
 * Plays one-shot effects at places in the scene, keeps the selected music track playing and hands
 * volumes and pitch to the mixer. Each effect gets an object of its own, destroyed after the
 * clip's length, while music reuses a single source. The selected track number lives in the save
 * record, and PlayMusic reads it from there, so it has to be written before a track is started.
 * The mixer is reached through the sounds group; without that group the mixer steps are skipped.
 */
#include "game/sound/manager_audio.hpp"

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/game_mixer.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

namespace {
// As amplitude, -80 dB is a ten-thousandth, in practice silence; 0 dB leaves the level unchanged.
constexpr float kMutedDecibels = -80.0f;
constexpr float kFullDecibels = 0.0f;
}  // namespace

void ManagerAudio::Awake() {
    host().Register(*this);
}

void ManagerAudio::OnDestroy() {
    host().Unregister(*this);
}

void ManagerAudio::OnEnable() {
    // The callback captures `this`, so the subscription is kept for OnDisable to end it. A new
    // scene starts with an empty list of effects and with priorities counted from 1 again.
    sceneLoadedSubscription_ = host().scenes.sceneLoaded.Subscribe([this](const engine::Scene&) {
        activeSoundsAudioSources = {};
        effectsSinceLoad_ = 0;
    });
}

void ManagerAudio::OnDisable() {
    host().scenes.sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
}

void ManagerAudio::Start() {
    // A reference into the record, so the correction to track 0 below is made in the record
    // itself.
    int& selected = SaveRecord::Of(host()).selectedMusicTrack;
    const int count = static_cast<int>(musicTracks.size());
    if (count == 0) return;
    // A record from elsewhere may name a track this build does not have.
    if (selected < 0 || selected >= count) {
        engine::log::Dev("music track ", selected, " does not exist; playing track 0");
        selected = 0;
    }
    PlayMusic(musicTracks[static_cast<size_t>(selected)]);
}

void ManagerAudio::Update() {
    ApplyPitchRule();
}

engine::AudioMixer* ManagerAudio::Mixer() const {
    return mixerGroupSounds ? &mixerGroupSounds->audioMixer() : nullptr;
}

// While time runs at the player's own gameplay speed, effects keep their normal pitch; at any
// other scale the pitch follows the scale. With a gameplay speed of 0.8, a scale of 0.8 gives
// pitch 1, slow motion at 0.3 gives 0.3 and a stopped game 0.
void ManagerAudio::ApplyPitchRule() {
    engine::AudioMixer* mixer = Mixer();
    if (!mixer) return;
    const float s = host().time.timeScale;
    const float g = SaveRecord::Of(host()).gameplaySpeed;
    float p = 1.0f;
    mixer->GetFloat(GameMixer::kPitchOfSounds, &p);
    // The comparison is exact, so whoever restores normal time must set the scale to the stored
    // speed itself, not to a recalculated near value.
    if (s == g) {
        if (p != 1.0f) mixer->SetFloat(GameMixer::kPitchOfSounds, 1.0f);
    } else if (s != p) {
        mixer->SetFloat(GameMixer::kPitchOfSounds, s);
    }
}

// A value outside the enum gives null, and MakeSound then creates the effect without a parent.
engine::GameObject* ManagerAudio::HolderOf(mixerGroup group) const {
    switch (group) {
        case mixerGroup::Destructions:
            return destructionsGroup.get();
        case mixerGroup::Collisions:
            return collisionsGroup.get();
        case mixerGroup::Weapons:
            return weaponsGroup.get();
        case mixerGroup::Gems:
            return gemsGroup.get();
    }
    return nullptr;
}

std::shared_ptr<engine::AudioMixerGroup> ManagerAudio::MixerGroupOf(mixerGroup group) const {
    switch (group) {
        case mixerGroup::Destructions:
            return mixerGroupDestructions;
        case mixerGroup::Collisions:
            return mixerGroupCollisions;
        case mixerGroup::Weapons:
            return mixerGroupWeapons;
        case mixerGroup::Gems:
            return mixerGroupGems;
    }
    return nullptr;
}

void ManagerAudio::MakeSound(const engine::AudioClips& audioClips,
                             const engine::Transform* transform, mixerGroup group) {
    if (!ManagerSettings::Of(host()).areSoundsEnabled()) return;
    if (audioClips.empty() || !transform) return;
    engine::Host& h = host();
    // The upper bound is the list's size, so this relies on Range leaving it out. A null entry can
    // be drawn and ends the call below.
    const engine::AudioClipPtr& clip =
        audioClips[static_cast<size_t>(h.random.Range(0, static_cast<int>(audioClips.size())))];
    if (!clip) return;

    engine::GameObject* holder = HolderOf(group);
    engine::GameObject& effect =
        h.CreateObject(clip->name(), holder ? &holder->transform() : nullptr);
    effect.transform().SetPosition(transform->position());
    auto& source = effect.AddComponent<engine::AudioSource>();
    // Nothing may sound before the clip, pitch and group are set; Play starts it at the end.
    source.playOnAwake = false;
    source.spatialBlend = kEffectsSpatialBlend;
    source.minDistance = kEffectsFullLevelDistance;
    source.clip = clip;
    source.pitch = h.random.Range(ManagerSettings::minSoundsPitch, ManagerSettings::maxSoundsPitch);
    // Handles of destroyed effects are swept out only when the next push would make the list grow.
    // With room for 64 and 60 of them dead, 4 remain and no memory is allocated.
    if (activeSoundsAudioSources.size() == activeSoundsAudioSources.capacity())
        std::erase_if(activeSoundsAudioSources,
                      [](const engine::Handle<engine::AudioSource>& s) { return !s; });
    activeSoundsAudioSources.push_back(&source);
    // The first effects of a scene keep the best priority when voices run short.
    source.priority = ++effectsSinceLoad_;
    source.outputAudioMixerGroup = MixerGroupOf(group);
    source.Play();
    h.Destroy(effect, clip->length());
}

// The track's name comes from the record's selection, not from the clip. A selection without a
// name leaves the last name as it was.
void ManagerAudio::PlayMusic(engine::AudioClipPtr audioClip) {
    const int selected = SaveRecord::Of(host()).selectedMusicTrack;
    if (selected >= 0 && selected < static_cast<int>(musicTracksNames.size()))
        SaveRecord::Of(host()).lastMusicTrackName = musicTracksNames[static_cast<size_t>(selected)];
    engine::AudioSource* source = audioSourceMusic.get();
    if (!source) return;
    source->clip = std::move(audioClip);
    source->Play();
}

// `index` must be a row of musicTracks; it is used unchecked, and the next and previous steps both
// work it out within range.
void ManagerAudio::PlayTrack(int index) {
    SaveRecord::Of(host()).selectedMusicTrack = index;
    const engine::AudioClipPtr& clip = musicTracks[static_cast<size_t>(index)];
    if (engine::AudioSource* source = audioSourceMusic.get()) source->clip = clip;
    PlayMusic(clip);
}

void ManagerAudio::PlayNextMusicTrack() {
    const int count = static_cast<int>(musicTracks.size());
    if (count == 0) return;
    const int current = SaveRecord::Of(host()).selectedMusicTrack;
    // Wraps at the end: of three tracks, 2 leads to 0. A negative or too large selection also
    // restarts at 0.
    PlayTrack(current + 1 >= count || current < 0 ? 0 : current + 1);
}

void ManagerAudio::PlayPreviousMusicTrack() {
    const int count = static_cast<int>(musicTracks.size());
    if (count == 0) return;
    const int current = SaveRecord::Of(host()).selectedMusicTrack;
    // Of three tracks, 0 leads back to 2, and so does a selection beyond the list.
    PlayTrack(current <= 0 || current > count ? count - 1 : current - 1);
}

// The value is in decibels and is kept in the settings even when there is no mixer to take it.
void ManagerAudio::SetMusicVolume(float value) {
    if (auto* settings = host().Locate<ManagerSettings>()) settings->musicVolume = value;
    if (engine::AudioMixer* mixer = Mixer()) mixer->SetFloat(GameMixer::kVolumeOfMusic, value);
}

// Touches the mixer alone, so the settings keep their musicVolume; MuteSounds goes through
// SetSoundVolume and overwrites soundsVolume.
void ManagerAudio::MuteMusic() {
    if (engine::AudioMixer* mixer = Mixer())
        mixer->SetFloat(GameMixer::kVolumeOfMusic, kMutedDecibels);
}

void ManagerAudio::UnmuteMusic() {
    if (engine::AudioMixer* mixer = Mixer())
        mixer->SetFloat(GameMixer::kVolumeOfMusic, kFullDecibels);
}

void ManagerAudio::SetSoundVolume(float value) {
    if (auto* settings = host().Locate<ManagerSettings>()) settings->soundsVolume = value;
    if (engine::AudioMixer* mixer = Mixer()) mixer->SetFloat(GameMixer::kVolumeOfSounds, value);
}

void ManagerAudio::MuteSounds() {
    SetSoundVolume(kMutedDecibels);
}

void ManagerAudio::UnmuteSounds() {
    SetSoundVolume(kFullDecibels);
}

}  // namespace Brawlmere
