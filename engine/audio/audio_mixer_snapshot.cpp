/*
 * Stores and reads one mix by group index and hands blending over to the mixer, which keeps the
 * state of the transition.
 */
#include "engine/audio/audio_mixer_snapshot.hpp"

#include "engine/audio/audio_mixer.hpp"

namespace engine {

void AudioMixerSnapshot::Set(const AudioMixerGroup& group, MixerProperty property, float value) {
    if (&group.audioMixer() != &mixer_) return;
    const auto i = static_cast<size_t>(group.index());
    // A group without a row in this snapshot is skipped here, while Get answers the property's
    // default for it.
    if (i >= values_.size()) return;
    values_[i][static_cast<size_t>(property)] = AudioMixer::Clamp(property, value);
}

float AudioMixerSnapshot::Get(const AudioMixerGroup& group, MixerProperty property) const {
    const auto i = static_cast<size_t>(group.index());
    if (&group.audioMixer() != &mixer_ || i >= values_.size()) return AudioMixer::Default(property);
    return values_[i][static_cast<size_t>(property)];
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    mixer_.StartTransition(*this, seconds);
}

}  // namespace engine
