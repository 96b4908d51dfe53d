#pragma once
// A particle system's own small random stream (PCG32). Each system seeds it from the host's
// Random when it starts playing, so a run stays reproducible, while the game's own draws do not
// depend on how many particles were emitted (effects switched off must not change a fight).
#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 0) { Seed(seed); }

    void Seed(uint32_t seed) {
        state_ = 0;
        Next();
        state_ += 0x853C49E6748FEA9Bull + seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + kIncrement;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((-rot) & 31u));
    }
    // Uniform in [0, 1], both ends included (as Random's real ranges are).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }
    // Uniform in [a, b], either order.
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ull;
    uint64_t state_ = 0;
};

}  // namespace engine
