/*
 * Builds its sounds in code from impact recipes and decaying sine tones. Each breaking sound
 * starts from an impact burst whose samples become the mix; later layers are added at chosen
 * offsets, and the finished vector is moved into MakeMonoClip. Seeds are fixed numbers stepped by
 * the variant index, so a given variant starts from the same seed on each run, and a count of zero
 * gives an empty list. The soul arrival has no burst or noise: it layers bells over an empty mix.
 */
#include "game/sound/break_sounds.hpp"

#include <string>

#include "engine/audio/synth/sine_table.hpp"
#include "game/sound/sound_kit.hpp"

namespace Brawlmere::sound {

namespace {

using engine::synth::Noise;

// Shards: many short high pings, dense at first and thinning out.
void Shards(std::vector<float>& mix, uint32_t seed, int count, float spread, float lowHz,
            float highHz) {
    Noise random(seed);
    for (int s = 0; s < count; ++s) {
        // One pitch serves both the partials and the noise band, so a shard's tick matches its
        // ring. Since hz is already random, the recipe's detune stays at zero.
        const float hz = random.Range(lowHz, highHz);
        const ImpactRecipe ping{
            .baseHz = hz,
            .partials = {{1, random.Range(0.04f, 0.18f), 1}, {1.58f, 0.05f, 0.4f}},
            .noiseGain = 0.3f,
            .noiseDecay = 0.002f,
            .noiseHz = hz,
            .noiseQ = 2.0f,
            .seconds = 0.35f,
            .detune = 0.0f};
        // Squaring the draw crowds the start: a draw of 0.5 with a spread of 0.55 s lands at
        // 0.1375 s, so about half the pings fall in the first quarter of the spread.
        const float at = spread * std::pow(random.Unit(), 2.0f);
        // Multiplying by 13 before adding s keeps the pings of different variants apart: callers
        // step their seeds by 11, which becomes 143 here, more than their 22 or 16 shards.
        MixInto(mix, ImpactSamples(ping, seed * 13u + static_cast<uint32_t>(s)), at,
                random.Range(0.15f, 0.5f));
    }
}

// A bell: a sine carrier with a sine modulator whose depth fades, so the tone starts bright.
std::vector<float> Bell(float hz, float seconds, float decay) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    // Phases count cycles and are left unwrapped; doubles keep the fraction precise even for 2637
    // Hz over 0.9 s, about 2373 cycles.
    double carrier = 0.0, modulator = 0.0;
    Decay level(decay), depth(decay * 0.35f, 2.5f);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // The modulation fades about three times as fast as the level, so the tone turns plain
        // before it goes quiet.
        const float m = engine::synth::SineCycles(modulator) * depth.Next();
        // m is in radians and the carrier in cycles, hence the division by 2π: a depth of 2.5
        // shifts the phase by about 0.4 cycle. The 2 ms ramp makes the first sample zero, so the
        // bell does not open with a click.
        out[static_cast<size_t>(i)] = level.Next() * std::min(1.0f, t / 0.002f) *
                                      engine::synth::SineCycles(carrier + m / (2.0 * M_PI));
        carrier += hz / kRate;
        // At 3.5 times the carrier, sidebands fall between whole harmonics, at 2.5 and 4.5 times
        // hz for example, which gives the metallic colour.
        modulator += 3.5 * hz / kRate;
    }
    return out;
}

}  // namespace

engine::AudioClips GlassBreaks(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        const uint32_t seed = 2000u + static_cast<uint32_t>(v) * 11u;
        const ImpactRecipe burst{.noiseGain = 1.0f,
                                 .noiseDecay = 0.03f,
                                 .noiseHz = 4500,
                                 .noiseQ = 0.5f,
                                 .thudGain = 0.3f,
                                 .thudFromHz = 200,
                                 .thudToHz = 120,
                                 .thudDecay = 0.02f,
                                 .seconds = 0.3f};
        std::vector<float> mix = ImpactSamples(burst, seed);
        // Shards start up to 0.55 s in and last 0.35 s, well beyond the 0.3 s burst, so this
        // relies on MixInto being able to lengthen the mix.
        Shards(mix, seed + 1u, 22, 0.55f, 1800, 6500);
        clips.push_back(engine::synth::MakeMonoClip("Glass Break " + std::to_string(v + 1),
                                                    std::move(mix), 0.8f));
    }
    return clips;
}

engine::AudioClips WoodBreaks(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        const uint32_t seed = 2100u + static_cast<uint32_t>(v) * 11u;
        // Drives the knocks' pitch, time and loudness; the noise inside each impact comes from the
        // seed passed to ImpactSamples.
        Noise random(seed);
        const ImpactRecipe split{
            .baseHz = 240,
            .partials = {{1, 0.07f, 1}, {2.3f, 0.05f, 0.6f}, {3.9f, 0.03f, 0.4f}},
            .noiseGain = 1.2f,
            .noiseDecay = 0.02f,
            .noiseHz = 1600,
            .noiseQ = 0.7f,
            .thudGain = 0.9f,
            .thudFromHz = 130,
            .thudToHz = 70,
            .thudDecay = 0.06f,
            .seconds = 0.5f};
        std::vector<float> mix = ImpactSamples(split, seed);
        // Pieces knocking as they land.
        for (int k = 0; k < 6; ++k) {
            const ImpactRecipe knock{.baseHz = random.Range(350, 700),
                                     .partials = {{1, 0.03f, 1}, {2.4f, 0.02f, 0.5f}},
                                     .noiseGain = 0.4f,
                                     .noiseDecay = 0.004f,
                                     .noiseHz = 2000,
                                     .seconds = 0.15f};
            // Knocks start between 0.08 and 0.53 s, so the split is heard alone first. The k in
            // the seed gives the six knocks different noise.
            MixInto(mix, ImpactSamples(knock, seed + 20u + static_cast<uint32_t>(k)),
                    0.08f + 0.45f * random.Unit(), random.Range(0.2f, 0.45f));
        }
        clips.push_back(
            engine::synth::MakeMonoClip("Wood Break " + std::to_string(v + 1), std::move(mix)));
    }
    return clips;
}

engine::AudioClips GemBreaks(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        const uint32_t seed = 2200u + static_cast<uint32_t>(v) * 11u;
        const ImpactRecipe burst{.noiseGain = 0.8f,
                                 .noiseDecay = 0.02f,
                                 .noiseHz = 6000,
                                 .noiseQ = 0.6f,
                                 .thudGain = 0.6f,
                                 .thudFromHz = 160,
                                 .thudToHz = 60,
                                 .thudDecay = 0.08f,
                                 .seconds = 0.4f};
        std::vector<float> mix = ImpactSamples(burst, seed);
        Shards(mix, seed + 1u, 16, 0.35f, 2500, 7000);
        // The gem's own ring: a bright minor chord fading out.
        const float chord[] = {1760.0f, 2093.0f, 2637.0f};
        // Each variant raises the whole chord by 1% and keeps its intervals: the third plays 1760
        // Hz as 1795.2 Hz.
        for (int n = 0; n < 3; ++n)
            MixInto(mix, Bell(chord[n] * (1.0f + 0.01f * static_cast<float>(v)), 0.9f, 0.35f), 0.0f,
                    0.3f);
        clips.push_back(
            engine::synth::MakeMonoClip("Gem Break " + std::to_string(v + 1), std::move(mix)));
    }
    return clips;
}

engine::AudioClips SoulArrivals(int variants) {
    // Rising arpeggios, each a bright major chord.
    const float chords[][3] = {
        {1318.5f, 1661.2f, 1975.5f}, {1174.7f, 1480.0f, 1760.0f}, {1396.9f, 1760.0f, 2093.0f}};
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // The chords repeat after three variants and Bell takes no seed, so a fourth take would
        // mix the same samples as the first under another name.
        const auto& chord = chords[v % 3];
        std::vector<float> mix;
        // Notes enter at 0, 0.055 and 0.11 s and overlap, since each lasts 0.9 s.
        for (int n = 0; n < 3; ++n)
            MixInto(mix, Bell(chord[n], 0.9f, 0.3f), 0.055f * static_cast<float>(n), 0.5f);
        // The first note's octave follows at 0.17 s with half the gain. It ends at 0.87 s, before
        // the third note does at 1.01 s.
        MixInto(mix, Bell(chord[0] * 2.0f, 0.7f, 0.2f), 0.17f, 0.25f);
        clips.push_back(engine::synth::MakeMonoClip("Soul Arrival " + std::to_string(v + 1),
                                                    std::move(mix), 0.7f));
    }
    return clips;
}

// There are no variants and the seed is fixed, so each call asks for the same 80 ms click.
engine::AudioClipPtr InterfaceClick() {
    const ImpactRecipe r{.baseHz = 1800,
                         .partials = {{1, 0.012f, 1}},
                         .noiseGain = 0.5f,
                         .noiseDecay = 0.0015f,
                         .noiseHz = 5000,
                         .seconds = 0.08f,
                         .peak = 0.5f,
                         .detune = 0.0f};
    return MakeImpact("Click", r, 2300u);
}

}  // namespace Brawlmere::sound
