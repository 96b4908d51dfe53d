#pragma once
// Plays clips from a game object: its own clip (Play, Stop, Pause) and any number of
// fire-and-forget one-shots (PlayOneShot), all with the source's settings. Sources are heard
// through their mixer group; when more sources sound than the device has voices, the ones with
// the best priority (lowest number) are heard and the others run on silently until a voice frees.
// Disabling or destroying the source stops everything it plays.
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioMixerGroup;
class AudioService;

class AudioSource : public Component {
public:
    static constexpr int kHighestPriority = 0;
    static constexpr int kLowestPriority = 256;

    AudioClipPtr clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the output
    float volume = 1.0f;                                     // 0..1
    float pitch = 1.0f;  // playback speed; 0 holds the sound where it is
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;    // plays the clip when enabled
    float spatialBlend = 0.0f;  // 0 heard as is, 1 heard from the object's place
    int priority = 128;         // 0 best .. 256 worst
    float minDistance = 1.0f;   // within it no fading with distance
    float maxDistance = 500.0f;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (paused counts).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioService* service() const;
};

}  // namespace engine
