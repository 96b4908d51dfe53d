#pragma once
// Building blocks for the game's synthesized effects: decays that cost one multiply a sample,
// pitch glides, and the modal impact — a strike that rings a few partials, with a burst of
// filtered noise and a low thump — from which hits, clangs and knocks are made.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/synth/noise.hpp"
#include "engine/audio/synth/synth_clip.hpp"

namespace Brawlmere::sound {

inline constexpr int kRate = engine::synth::kSynthRate;
inline constexpr float kDt = 1.0f / static_cast<float>(kRate);

// e^(-t/tau), stepped one sample at a time.
class Decay {
public:
    Decay(float tau, float start = 1.0f)
        : value_(start), factor_(std::exp(-kDt / std::max(tau, 1e-5f))) {}
    float Next() {
        const float v = value_;
        value_ *= factor_;
        return v;
    }

private:
    float value_;
    float factor_;
};

// A frequency gliding from `from` to `to` with time constant tau (seconds).
inline float Glide(float t, float from, float to, float tau) {
    return to + (from - to) * std::exp(-t / std::max(tau, 1e-5f));
}

struct Partial {
    float ratio;  // of the impact's base frequency
    float decay;  // seconds
    float gain;
};

struct ImpactRecipe {
    float baseHz = 0.0f;  // 0: no ringing partials
    std::vector<Partial> partials{};
    float noiseGain = 0.0f;
    float noiseDecay = 0.01f;
    float noiseHz = 2000.0f;  // band-pass centre of the noise burst
    float noiseQ = 0.8f;
    float thudGain = 0.0f;
    float thudFromHz = 120.0f;
    float thudToHz = 60.0f;
    float thudDecay = 0.05f;
    float seconds = 0.5f;
    float peak = 0.9f;
    float detune = 0.05f;  // how far variants spread the partials (fraction)
};

// One variant of the impact; different seeds give different takes of the same kind of hit.
engine::AudioClipPtr MakeImpact(std::string name, const ImpactRecipe& recipe, uint32_t seed);

// The impact's samples before shaping (to layer several into one clip).
std::vector<float> ImpactSamples(const ImpactRecipe& recipe, uint32_t seed);

// Adds `layer` into `mix` starting `at` seconds in, growing the mix as needed.
void MixInto(std::vector<float>& mix, const std::vector<float>& layer, float at, float gain = 1.0f);

}  // namespace Brawlmere::sound
