/*
 * Synthesizes the zombie's five clips on the first request and keeps them for the rest of the run.
 * Four are groans, made by one generator from rows of settings, and the fifth is a bite built from
 * noise alone. The samples are computed with fixed seeds, then handed to MakeMonoClip.
 */
#include "game/sound/zombie_sounds.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth/noise.hpp"
#include "engine/audio/synth/oscillator.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"
#include "engine/audio/synth/synth_clip.hpp"
#include "engine/core/math.hpp"
#include "game/sound/sound_kit.hpp"

namespace Brawlmere::sound {

namespace {

using engine::synth::StateVariableFilter;

// Pitch runs from fromHz towards toHz with the time constant glide and may rise as well as fall:
// the second moan goes from 80 up towards 110 Hz. Make fills the fields by position, so their
// order matters.
struct Groan {
    float seconds;
    float fromHz, toHz, glide;
    float formantHz;  // the vowel: lower is darker
    float wobbleHz;   // the throat's shake
    float breath;     // noise under the voice
    uint32_t seed;
};

// A saw voice through a resonant band, shaken and breathy: a throat with no one at home.
std::vector<float> GroanSamples(const Groan& g) {
    engine::synth::Oscillator voice;
    engine::synth::Noise noise(g.seed);
    StateVariableFilter formant, breathBand;
    formant.Set(g.formantHz, 2.2, kRate);
    // The breath sits above the vowel and moves with it: a formant at 520 Hz puts it at 832 Hz.
    breathBand.Set(g.formantHz * 1.6, 1.0, kRate);
    const int frames = static_cast<int>(g.seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The shake moves the pitch by 5 % either way.
        const float shake = 1.0f + 0.05f * std::sin(2.0f * engine::kPi * g.wobbleHz * t);
        const float hz = Glide(t, g.fromHz, g.toHz, g.glide) * shake;
        const float attack = std::min(1.0f, t / 0.08f);
        // The fade covers the last quarter second, whatever the length. The 0.35 s grab is thus at
        // full level only between 0.08 and 0.1 s. The clamp below keeps rounding at the end from
        // turning the level negative.
        const float release = std::min(1.0f, (g.seconds - t) / 0.25f);
        const float level = attack * std::max(0.0f, release);
        const float v = formant.Process(voice.Next(engine::synth::Waveform::Saw, hz, kRate)).band;
        const float b = breathBand.Process(noise.Next()).band * g.breath;
        out[static_cast<size_t>(i)] = level * (0.9f * v + b);
    }
    return out;
}

// Teeth through something soft: a crunch of short noise grains over a squelch.
std::vector<float> BiteSamples(uint32_t seed) {
    engine::synth::Noise noise(seed);
    StateVariableFilter crunch, squelch;
    crunch.Set(2600, 1.4, kRate);
    const int frames = static_cast<int>(0.32f * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // This pitch drops so fast that the filter is retuned on every sample.
        squelch.Set(Glide(t, 1500, 300, 0.08f), 3.0, kRate);
        // Time is cut into slots of about 11 ms. One in three is at full level and the two after
        // it at 0.35, which gives some 30 crunches a second.
        const float grains = (static_cast<int>(t * 90.0f) % 3 == 0 ? 1.0f : 0.35f);
        const float n = noise.Next();
        // The squelch fades half as fast as the crunch, so the bite ends wet.
        out[static_cast<size_t>(i)] = std::exp(-t / 0.06f) * grains * crunch.Process(n).band +
                                      0.6f * std::exp(-t / 0.12f) * squelch.Process(n).band;
    }
    return out;
}

ZombieVoice Make() {
    ZombieVoice v;
    v.wonder1 = engine::synth::MakeMonoClip(
        "Zombie Moan 1", GroanSamples({1.6f, 95, 70, 0.6f, 520, 5.0f, 0.35f, 1201u}));
    v.wonder2 = engine::synth::MakeMonoClip(
        "Zombie Moan 2", GroanSamples({1.3f, 80, 110, 0.5f, 430, 7.0f, 0.45f, 1202u}));
    v.take = engine::synth::MakeMonoClip(
        "Zombie Grab", GroanSamples({0.35f, 150, 120, 0.1f, 700, 11.0f, 0.5f, 1203u}));
    v.death = engine::synth::MakeMonoClip(
        "Zombie Death", GroanSamples({1.4f, 130, 45, 0.45f, 480, 4.0f, 0.6f, 1204u}));
    v.eat = engine::synth::MakeMonoClip("Zombie Bite", BiteSamples(1205u));
    return v;
}

}  // namespace

const ZombieVoice& ZombieSounds() {
    // Built once even if several threads ask at the same time; the returned reference stays valid
    // until the program ends.
    static const ZombieVoice voice = Make();
    return voice;
}

}  // namespace Brawlmere::sound
