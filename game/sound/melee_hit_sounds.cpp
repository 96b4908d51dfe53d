#include "game/sound/melee_hit_sounds.hpp"

#include <cmath>
#include <string>

#include "engine/audio/synth/noise.hpp"
#include "engine/audio/synth/state_variable_filter.hpp"
#include "game/sound/sound_kit.hpp"

namespace Brawlmere::sound {

namespace {

// A plucked string (Karplus-Strong): a burst of noise circulating through a delay of one period,
// softened a little each pass, so it rings bright first and mellows as it dies.
std::vector<float> PluckedString(float hz, float seconds, float damping, uint32_t seed) {
    engine::synth::Noise noise(seed);
    const auto period = static_cast<size_t>(static_cast<float>(kRate) / hz);
    std::vector<float> line(period);
    for (float& v : line) v = noise.Next();
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    size_t at = 0;
    for (float& v : out) {
        const size_t next = (at + 1) % period;
        v = line[at];
        line[at] = damping * 0.5f * (line[at] + line[next]);
        at = next;
    }
    return out;
}

}  // namespace

engine::AudioClips GuitarTwangs(int variants) {
    // The open strings of a guitar, struck at once as its body hits: a ringing, slightly out of
    // tune chord over the hollow knock of the body.
    constexpr float kStrings[] = {82.4f, 110.0f, 146.8f, 196.0f, 246.9f, 329.6f};
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        const uint32_t seed = 2100u + static_cast<uint32_t>(v) * 10u;
        engine::synth::Noise detune(seed);
        std::vector<float> out(static_cast<size_t>(1.4f * kRate), 0.0f);
        for (size_t s = 0; s < std::size(kStrings); ++s) {
            const float hz = kStrings[s] * (1.0f + detune.Range(-0.012f, 0.012f));
            // The strings are strummed from the low one up, a few milliseconds apart.
            MixInto(out, PluckedString(hz, 1.3f, 0.996f, seed + static_cast<uint32_t>(s)),
                    0.006f * static_cast<float>(s), 0.35f);
        }
        const ImpactRecipe body{.baseHz = 105,
                                .partials = {{1, 0.08f, 0.6f}, {2.2f, 0.05f, 0.3f}},
                                .noiseGain = 0.5f,
                                .noiseDecay = 0.008f,
                                .noiseHz = 1200,
                                .thudGain = 0.6f,
                                .thudFromHz = 140,
                                .thudToHz = 90,
                                .thudDecay = 0.04f,
                                .seconds = 0.3f};
        MixInto(out, ImpactSamples(body, seed + 7u), 0.0f, 0.8f);
        clips.push_back(engine::synth::MakeMonoClip("Guitar Twang " + std::to_string(v + 1),
                                                    std::move(out), 0.85f));
    }
    return clips;
}

engine::AudioClips PanClangs(int variants) {
    engine::AudioClips clips;
    for (int v = 0; v < variants; ++v) {
        // A thin iron plate: widely spread, inharmonic partials that ring for a while.
        const ImpactRecipe r{.baseHz = 520.0f + 45.0f * static_cast<float>(v),
                             .partials = {{1, 0.7f, 1},
                                          {1.59f, 0.55f, 0.8f},
                                          {2.14f, 0.45f, 0.6f},
                                          {2.65f, 0.35f, 0.5f},
                                          {3.83f, 0.25f, 0.35f},
                                          {5.2f, 0.15f, 0.25f}},
                             .noiseGain = 1.0f,
                             .noiseDecay = 0.004f,
                             .noiseHz = 3500,
                             .thudGain = 0.4f,
                             .thudFromHz = 200,
                             .thudToHz = 120,
                             .thudDecay = 0.02f,
                             .seconds = 1.4f,
                             .peak = 0.9f,
                             .detune = 0.03f};
        clips.push_back(
            MakeImpact("Pan Clang " + std::to_string(v + 1), r, 2150u + static_cast<uint32_t>(v)));
    }
    return clips;
}

}  // namespace Brawlmere::sound
