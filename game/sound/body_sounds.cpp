/*
 * Builds the sounds of bodies by synthesis, out of noise, oscillators and filters. A plain hit is
 * an ImpactRecipe handed to MakeImpact; breaks, splats and the brain's sounds instead start from a
 * sample buffer, get further layers mixed in and end in MakeMonoClip. Seeds are constants or are
 * worked out from the variant number or material code, which is how variants of one recipe come to
 * differ. The material recipes at the end are plain data that reach MaterialHits through its
 * recipe parameter.
 */
#include "game/sound/body_sounds.hpp"

#include <string>

#include "engine/audio/synth/oscillator.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"
#include "engine/core/math.hpp"
#include "game/sound/sound_kit.hpp"

namespace Brawlmere::sound {

namespace {

using engine::synth::Noise;
using engine::synth::StateVariableFilter;

// Grains of crackle scattered over `spread` seconds.
std::vector<float> Crackle(uint32_t seed, int grains, float spread, float hz) {
    // One generator serves all the grains, and its draws are made in the order written: gain,
    // decay, pitch, then start time. Adding or moving a draw changes every later grain of the
    // crackle.
    Noise random(seed);
    std::vector<float> mix;
    for (int g = 0; g < grains; ++g) {
        // For the limb breaks' 2600 Hz the grains land between 1820 and 3640 Hz.
        ImpactRecipe grain{.noiseGain = random.Range(0.4f, 1.0f),
                           .noiseDecay = random.Range(0.002f, 0.006f),
                           .noiseHz = hz * random.Range(0.7f, 1.4f),
                           .noiseQ = 1.2f,
                           .seconds = 0.05f};
        // The power pulls starts towards zero: a draw of 0.5 becomes 0.33, which in a spread of
        // 0.12 s is about 0.04 s.
        const float at = spread * std::pow(random.Unit(), 1.6f);  // thick at first, then sparse
        // Each grain has its own seed, or all would carry the same noise. Crackles whose seeds are
        // 7 apart begin 217 apart here, far more than the grains in one limb break, so their
        // grains do not share seeds.
        MixInto(mix, ImpactSamples(grain, seed * 31u + static_cast<uint32_t>(g)), at);
    }
    return mix;
}

// A wet squelch: noise through a resonant band that sweeps down.
std::vector<float> Squelch(uint32_t seed, float seconds, float fromHz, float toHz, float tau) {
    // Noise, filter and level all carry state from sample to sample, so they are made once,
    // outside the loop.
    Noise noise(seed);
    StateVariableFilter band;
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    Decay level(tau);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The band is retuned once in 32 samples instead of at each one. Sample 0 is among them,
        // so the filter is set before it processes anything. The sweep is given 0.6 of the level's
        // time, 0.03 s against 0.05 s for a splat.
        if (i % 32 == 0) band.Set(Glide(t, fromHz, toHz, tau * 0.6f), 4.0, kRate);
        out[static_cast<size_t>(i)] = level.Next() * band.Process(noise.Next()).band;
    }
    return out;
}

}  // namespace

// Variants share the recipe and differ by seed alone. Codes are spaced 97 apart: code 2 starts at
// 195 and code 3 at 292, so two materials do not share a seed until one has more than 97 variants.
// Clip names count from 1.
engine::AudioClips MaterialHits(std::string_view material, int code, const ImpactRecipe& recipe,
                                int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v)
        clips.push_back(MakeImpact(std::string(material) + " Hit " + std::to_string(v + 1), recipe,
                                   static_cast<uint32_t>(code * 97 + v + 1)));
    return clips;
}

// The thud's starting pitch rises by 10 Hz a variant, 95, 105, 115 and so on, while all of them
// fall to 48 Hz. More variants therefore also means a wider drop.
engine::AudioClips LimbThuds(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        const ImpactRecipe r{.noiseGain = 0.6f,
                             .noiseDecay = 0.03f,
                             .noiseHz = 450,
                             .noiseQ = 0.6f,
                             .thudGain = 1.0f,
                             .thudFromHz = 95.0f + 10.0f * static_cast<float>(v),
                             .thudToHz = 48,
                             .thudDecay = 0.06f,
                             .seconds = 0.4f};
        clips.push_back(
            MakeImpact("Limb Thud " + std::to_string(v + 1), r, 500u + static_cast<uint32_t>(v)));
    }
    return clips;
}

// Each break is a crackle with one snap on top. Variants have 7, 9, 11 and so on grains, so later
// ones crackle more thickly.
engine::AudioClips LimbBreaks(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // Steps of 7 leave room for the snap's seed + 1 without touching the next variant's seed.
        const uint32_t seed = 600u + static_cast<uint32_t>(v) * 7u;
        std::vector<float> mix = Crackle(seed, 7 + v * 2, 0.12f, 2600);
        const ImpactRecipe snap{.noiseGain = 1.2f,
                                .noiseDecay = 0.015f,
                                .noiseHz = 2200,
                                .noiseQ = 0.9f,
                                .thudGain = 0.9f,
                                .thudFromHz = 130,
                                .thudToHz = 60,
                                .thudDecay = 0.07f,
                                .seconds = 0.5f};
        // The snap starts together with the crackle and is the longer layer: 0.5 s, while the last
        // grain is over by 0.17 s.
        MixInto(mix, ImpactSamples(snap, seed + 1u), 0.0f);
        clips.push_back(
            engine::synth::MakeMonoClip("Limb Break " + std::to_string(v + 1), std::move(mix)));
    }
    return clips;
}

// The three sounds share one recipe and differ in two pitches, picked by the same index from both
// tables. Number 2 has the lowest body and the brightest slap, number 3 the reverse.
engine::AudioClipPtr PunchKick(int which) {
    const float body[] = {95.0f, 78.0f, 112.0f};
    const float slap[] = {1700.0f, 2300.0f, 1300.0f};
    // A number outside 1 to 3 gets the nearest sound, so 0 gives the first and 7 the third; the
    // clip's name and seed follow the clamped number.
    const int i = std::clamp(which, 1, 3) - 1;
    const ImpactRecipe r{.noiseGain = 1.0f,
                         .noiseDecay = 0.012f,
                         .noiseHz = slap[i],
                         .noiseQ = 0.7f,
                         .thudGain = 1.2f,
                         .thudFromHz = body[i] * 1.8f,
                         .thudToHz = body[i],
                         .thudDecay = 0.055f,
                         .seconds = 0.35f};
    return MakeImpact("Punch Kick " + std::to_string(i + 1), r, 700u + static_cast<uint32_t>(i));
}

// A splat is a short squelch with a small falling drop over its start.
engine::AudioClips Splats(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        std::vector<float> mix = Squelch(800u + static_cast<uint32_t>(v), 0.25f, 2200, 500, 0.05f);
        // The recipe names no noise fields, so those keep ImpactRecipe's defaults. Seeds from 810
        // stay clear of the squelches' seeds from 800 for up to ten variants.
        const ImpactRecipe drop{.thudGain = 0.5f,
                                .thudFromHz = 260,
                                .thudToHz = 140,
                                .thudDecay = 0.02f,
                                .seconds = 0.15f};
        MixInto(mix, ImpactSamples(drop, 810u + static_cast<uint32_t>(v)), 0.0f);
        clips.push_back(
            engine::synth::MakeMonoClip("Splat " + std::to_string(v + 1), std::move(mix), 0.6f));
    }
    return clips;
}

// The same two layers as a splat, but lower and slower: the squelch's level time is 0.15 s instead
// of 0.05 s, and the thud reaches down to 55 Hz.
engine::AudioClipPtr BrainFall() {
    std::vector<float> mix = Squelch(900u, 0.5f, 1400, 250, 0.15f);
    const ImpactRecipe thud{.noiseGain = 0.4f,
                            .noiseDecay = 0.02f,
                            .noiseHz = 400,
                            .thudGain = 1.2f,
                            .thudFromHz = 110,
                            .thudToHz = 55,
                            .thudDecay = 0.07f,
                            .seconds = 0.4f};
    MixInto(mix, ImpactSamples(thud, 901u), 0.0f);
    return engine::synth::MakeMonoClip("Brain Fall", std::move(mix));
}

engine::AudioClipPtr BrainDeath() {
    std::vector<float> mix = Squelch(950u, 0.6f, 1800, 300, 0.2f);
    // A sinking groan under the squelch.
    engine::synth::Oscillator voice;
    StateVariableFilter low;
    // Set once, since this cutoff stays put, unlike the sweeping band in Squelch.
    low.Set(900, 0.9, kRate);
    // At 1.1 s the groan outlasts the 0.6 s squelch and forms the tail of the clip.
    const int frames = static_cast<int>(1.1f * kRate);
    std::vector<float> groan(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The pitch wavers six times a second by 3 percent, about 6 Hz either way at the start,
        // while it sinks from 190 towards 65 Hz.
        const float hz =
            Glide(t, 190, 65, 0.35f) * (1.0f + 0.03f * std::sin(2.0f * engine::kPi * 6.0f * t));
        // The level climbs from zero over 0.05 s, so the groan begins without a click. The fade
        // runs from the first sample as well: the level is about 0.88 when the climb ends and 0.06
        // at the end of the buffer.
        const float level = std::min(1.0f, t / 0.05f) * std::exp(-t / 0.4f);
        groan[static_cast<size_t>(i)] =
            level * low.Process(voice.Next(engine::synth::Waveform::Saw, hz, kRate)).low;
    }
    // The groan enters 0.03 s late, leaving the squelch the first moment to itself.
    MixInto(mix, groan, 0.03f, 0.8f);
    return engine::synth::MakeMonoClip("Brain Death", std::move(mix));
}

// Wood: a dry knock
ImpactRecipe WoodKnock() {
    // Designated initializers must keep the order in which ImpactRecipe declares its fields, or
    // the code does not compile. Fields left out take their defaults, here for instance the
    // noise's Q and the peak.
    return ImpactRecipe{.baseHz = 300,
                        .partials = {{1, 0.06f, 1},
                                     {2.31f, 0.04f, 0.6f},
                                     {3.92f, 0.025f, 0.35f},
                                     {5.6f, 0.018f, 0.2f}},
                        .noiseGain = 0.5f,
                        .noiseDecay = 0.006f,
                        .noiseHz = 1800,
                        .thudGain = 0.6f,
                        .thudFromHz = 140,
                        .thudToHz = 90,
                        .thudDecay = 0.03f,
                        .seconds = 0.35f};
}

// Metal: a ringing clank
ImpactRecipe MetalClank() {
    // 1, 2.76, 5.40 and 8.93 are the mode ratios of a freely vibrating bar, which gives the
    // struck-metal colour. The clip is the longest of the material recipes so that the ring has
    // room to die away.
    return ImpactRecipe{.baseHz = 620,
                        .partials = {{1, 0.45f, 1},
                                     {2.76f, 0.32f, 0.7f},
                                     {5.40f, 0.22f, 0.45f},
                                     {8.93f, 0.14f, 0.3f}},
                        .noiseGain = 0.6f,
                        .noiseDecay = 0.004f,
                        .noiseHz = 4000,
                        .thudGain = 0.3f,
                        .thudFromHz = 160,
                        .thudToHz = 110,
                        .thudDecay = 0.04f,
                        .seconds = 1.2f,
                        .detune = 0.08f};
}

// Grass: a soft swish
ImpactRecipe GrassSwish() {
    // No base pitch or partials are given: the swish is noise over a weak thud, with the longest
    // noise decay of the material recipes.
    return ImpactRecipe{.noiseGain = 1.0f,
                        .noiseDecay = 0.07f,
                        .noiseHz = 2600,
                        .noiseQ = 0.5f,
                        .thudGain = 0.35f,
                        .thudFromHz = 100,
                        .thudToHz = 70,
                        .thudDecay = 0.04f,
                        .seconds = 0.45f,
                        .peak = 0.6f};
}

// Rubber: a low bounce
ImpactRecipe RubberBounce() {
    // The thud carries this one, falling from 210 to 120 Hz with the slowest thud decay of the
    // materials, while the noise is the weakest.
    return ImpactRecipe{.baseHz = 150,
                        .partials = {{1, 0.12f, 1}, {1.5f, 0.05f, 0.3f}},
                        .noiseGain = 0.2f,
                        .noiseDecay = 0.008f,
                        .noiseHz = 900,
                        .thudGain = 0.8f,
                        .thudFromHz = 210,
                        .thudToHz = 120,
                        .thudDecay = 0.09f,
                        .seconds = 0.5f,
                        .detune = 0.1f};
}

// Plastic: a hollow tock
ImpactRecipe PlasticTock() {
    // Built like the metal clank, but its partials have times of 0.04 s and less against metal's
    // 0.45 s, so it knocks where metal rings.
    return ImpactRecipe{.baseHz = 900,
                        .partials = {{1, 0.04f, 1}, {1.93f, 0.03f, 0.6f}, {3.3f, 0.02f, 0.3f}},
                        .noiseGain = 0.6f,
                        .noiseDecay = 0.003f,
                        .noiseHz = 3500,
                        .thudGain = 0.3f,
                        .thudFromHz = 220,
                        .thudToHz = 160,
                        .thudDecay = 0.02f,
                        .seconds = 0.3f};
}

// Glass: a bright clink
ImpactRecipe GlassClink() {
    // Base pitch and noise are the highest of the materials and the thud is the faintest; raising
    // the thud would make the clink sound heavy.
    return ImpactRecipe{.baseHz = 2300,
                        .partials = {{1, 0.35f, 1},
                                     {1.47f, 0.28f, 0.6f},
                                     {2.09f, 0.2f, 0.45f},
                                     {2.56f, 0.15f, 0.3f}},
                        .noiseGain = 0.4f,
                        .noiseDecay = 0.003f,
                        .noiseHz = 6000,
                        .thudGain = 0.15f,
                        .thudFromHz = 300,
                        .thudToHz = 200,
                        .thudDecay = 0.02f,
                        .seconds = 0.9f,
                        .peak = 0.75f,
                        .detune = 0.07f};
}

// Rock: a heavy gritty thud
ImpactRecipe RockThud() {
    // Noise and thud are at full gain and the two partials are short and weak, so they add grit
    // without a recognisable note.
    return ImpactRecipe{.baseHz = 420,
                        .partials = {{1, 0.03f, 0.5f}, {2.2f, 0.02f, 0.3f}},
                        .noiseGain = 1.0f,
                        .noiseDecay = 0.04f,
                        .noiseHz = 700,
                        .noiseQ = 0.7f,
                        .thudGain = 1.0f,
                        .thudFromHz = 120,
                        .thudToHz = 70,
                        .thudDecay = 0.05f,
                        .seconds = 0.45f};
}

// Carton: a papery bump
ImpactRecipe CartonBump() {
    // Near to cotton in build, but the noise sits higher, at 520 Hz against 350, and has twice the
    // Q, which gives the bump its papery edge.
    return ImpactRecipe{.noiseGain = 1.0f,
                        .noiseDecay = 0.035f,
                        .noiseHz = 520,
                        .noiseQ = 1.2f,
                        .thudGain = 0.7f,
                        .thudFromHz = 130,
                        .thudToHz = 90,
                        .thudDecay = 0.035f,
                        .seconds = 0.35f,
                        .peak = 0.8f};
}

// Cotton: a muffled pat
ImpactRecipe CottonPat() {
    // The dullest and quietest of the materials: the lowest noise pitch, and a peak of 0.5.
    return ImpactRecipe{.noiseGain = 1.0f,
                        .noiseDecay = 0.05f,
                        .noiseHz = 350,
                        .noiseQ = 0.6f,
                        .thudGain = 0.6f,
                        .thudFromHz = 90,
                        .thudToHz = 60,
                        .thudDecay = 0.05f,
                        .seconds = 0.35f,
                        .peak = 0.5f};
}

}  // namespace Brawlmere::sound
