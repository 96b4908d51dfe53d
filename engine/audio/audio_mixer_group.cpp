/*
 * Reads a group's current value from its mixer and multiplies it up the parent chain, so what a
 * parent is set to also applies to the groups below it.
 */
#include "engine/audio/audio_mixer_group.hpp"

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/decibels.hpp"

namespace engine {

float AudioMixerGroup::Get(MixerProperty property) const {
    return mixer_.Value(index_, property);
}

float AudioMixerGroup::chainGain() const {
    float gain = 1.0f;
    // The walk starts at this group and ends after the master, whose parent is null. Gains of 0.5
    // and 0.5 give 0.25.
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= DecibelsToGain(g->Get(MixerProperty::Volume));
    return gain;
}

float AudioMixerGroup::chainPitch() const {
    float pitch = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) pitch *= g->Get(MixerProperty::Pitch);
    return pitch;
}

float AudioMixerGroup::chainHighGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= DecibelsToGain(g->Get(MixerProperty::Muffle));
    return gain;
}

}  // namespace engine
