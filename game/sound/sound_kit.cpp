/*
 * Builds short impact sounds by adding up to three layers into one buffer: ringing partials, a
 * noise burst and a falling thud. The seed decides the random variation, so equal recipes and
 * seeds give equal samples. MixInto overlays finished layers into longer sounds.
 */
#include "game/sound/sound_kit.hpp"

#include <algorithm>

#include "engine/audio/synth/sine_table.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"

namespace Brawlmere::sound {

std::vector<float> ImpactSamples(const ImpactRecipe& r, uint32_t seed) {
    engine::synth::Noise random(seed * 2654435761u + 17u);
    // At least one frame, so even a zero length gives a buffer that isn't empty.
    const int frames = std::max(1, static_cast<int>(r.seconds * kRate));
    std::vector<float> out(static_cast<size_t>(frames), 0.0f);

    // Ringing partials: each its own decaying sine, slightly off for every take.
    for (const Partial& p : r.partials) {
        // A recipe without a base pitch skips the partials and their random draws, so the noise
        // band below gets an earlier draw.
        if (r.baseHz <= 0.0f) break;
        const double hz = r.baseHz * p.ratio * (1.0f + r.detune * random.Next());
        double phase = random.Unit();
        const double step = hz / kRate;
        Decay level(p.decay * (1.0f + 0.15f * random.Next()), p.gain);
        for (int i = 0; i < frames; ++i) {
            out[static_cast<size_t>(i)] += level.Next() * engine::synth::SineCycles(phase);
            phase += step;
        }
    }
    // The strike itself: a short burst of band-passed noise.
    if (r.noiseGain > 0.0f) {
        engine::synth::StateVariableFilter band;
        band.Set(r.noiseHz * (1.0f + 0.1f * random.Next()), r.noiseQ, kRate);
        engine::synth::Noise noise(seed + 101u);
        Decay level(r.noiseDecay, r.noiseGain);
        // Stops after eight decay times, when little is left to hear, or at the buffer's end.
        const int n = std::min(frames, static_cast<int>(r.noiseDecay * 8.0f * kRate) + 1);
        for (int i = 0; i < n; ++i)
            out[static_cast<size_t>(i)] += level.Next() * band.Process(noise.Next()).band;
    }
    // The body's thump: a sine falling in pitch.
    if (r.thudGain > 0.0f) {
        double phase = 0.0;
        Decay level(r.thudDecay, r.thudGain);
        const float glideTau = r.thudDecay * 0.5f;
        const int n = std::min(frames, static_cast<int>(r.thudDecay * 8.0f * kRate) + 1);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) * kDt;
            out[static_cast<size_t>(i)] += level.Next() * engine::synth::SineCycles(phase);
            // Adding up the phase keeps the wave unbroken while the pitch glides.
            phase += Glide(t, r.thudFromHz, r.thudToHz, glideTau) / kRate;
        }
    }
    return out;
}

engine::AudioClipPtr MakeImpact(std::string name, const ImpactRecipe& recipe, uint32_t seed) {
    return engine::synth::MakeMonoClip(std::move(name), ImpactSamples(recipe, seed), recipe.peak);
}

void MixInto(std::vector<float>& mix, const std::vector<float>& layer, float at, float gain) {
    // A negative time counts as 0. The mix grows to fit the layer but is never shortened.
    const auto from = static_cast<size_t>(std::max(0.0f, at) * kRate);
    if (mix.size() < from + layer.size()) mix.resize(from + layer.size(), 0.0f);
    for (size_t i = 0; i < layer.size(); ++i) mix[from + i] += gain * layer[i];
}

}  // namespace Brawlmere::sound
