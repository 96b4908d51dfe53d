#pragma once
// The one seeded random source. Integer ranges exclude the upper bound, real ranges include
// both ends, so game code reads like the rules it follows.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 0x5EEDu) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform real in [a, b] (either order).
    float Range(float a, float b);
    // Uniform real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    std::mt19937& Engine() { return engine_; }

private:
    std::mt19937 engine_;
};

}  // namespace engine
