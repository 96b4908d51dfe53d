#pragma once
// Amplitude shapes over time (seconds): a rise then an exponential fall, and the classic
// attack-decay-sustain-release of a held note.
#include <algorithm>
#include <cmath>

namespace engine::synth {

// 0 → 1 over `attack` (linear), then e^(-t/decay).
inline float Strike(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;

    // Level `t` seconds after the note began, for a note held `held` seconds.
    float At(float t, float held) const {
        if (t < 0.0f) return 0.0f;
        const float level = Holding(std::min(t, held));
        if (t <= held) return level;
        const float after = t - held;
        return after >= release ? 0.0f : level * (1.0f - after / release);
    }
    float Holding(float t) const {
        if (t < attack) return t / std::max(attack, 1e-5f);
        const float d = t - attack;
        if (d < decay) return 1.0f + (sustain - 1.0f) * (d / std::max(decay, 1e-5f));
        return sustain;
    }
    float Length(float held) const { return held + release; }
};

}  // namespace engine::synth
