#pragma once
// White noise from a small seeded generator: the same seed always gives the same sound.
#include <cstdint>

namespace engine::synth {

class Noise {
public:
    Noise() = default;
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Uniform in [0, 1).
    float Unit() { return (Next() + 1.0f) * 0.5f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t state_ = 1;
};

}  // namespace engine::synth
