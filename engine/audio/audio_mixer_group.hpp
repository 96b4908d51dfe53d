#pragma once
// One group of a mixer: a fader in dB, a pitch factor and a muffle (a high-frequency cut in dB)
// that apply to every source routed to the group and to the groups below it.
#include <string>

namespace engine {

class AudioMixer;

enum class MixerProperty { Volume, Pitch, Muffle };
inline constexpr int kMixerPropertyCount = 3;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, int index, std::string name)
        : mixer_(mixer), parent_(parent), index_(index), name_(std::move(name)) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& audioMixer() const { return mixer_; }
    int index() const { return index_; }

    // This group's own current value (a set exposed parameter, else the snapshot blend).
    float Get(MixerProperty property) const;

    // What a source routed here hears, through every group up to the master.
    float chainGain() const;      // linear
    float chainPitch() const;     // factor
    float chainHighGain() const;  // linear gain of the high frequencies

private:
    AudioMixer& mixer_;
    AudioMixerGroup* parent_;
    int index_;
    std::string name_;
};

}  // namespace engine
