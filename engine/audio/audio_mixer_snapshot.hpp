#pragma once
// A stored mix: a value for every property of every group of its mixer. Transitioning to it
// blends the mixer from wherever it is now to these values over real time.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer_group.hpp"

namespace engine {

class AudioMixerSnapshot {
public:
    using Values = std::array<float, kMixerPropertyCount>;

    AudioMixerSnapshot(AudioMixer& mixer, std::string name)
        : mixer_(mixer), name_(std::move(name)) {}
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
    AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return mixer_; }

    // Sets what this snapshot holds for a group of its own mixer (other mixers' groups are
    // ignored); values are clamped to the property's range.
    void Set(const AudioMixerGroup& group, MixerProperty property, float value);
    float Get(const AudioMixerGroup& group, MixerProperty property) const;

    // Blends the mixer to this snapshot over `seconds` of real time (at once when not positive).
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    AudioMixer& mixer_;
    std::string name_;
    std::vector<Values> values_;  // per group index
};

}  // namespace engine
