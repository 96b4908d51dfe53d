#pragma once
// Start values of a particle: a constant, or a uniform pick between two ends.
#include "engine/core/math.hpp"
#include "engine/render/particle_random.hpp"

namespace engine {

struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: reads as a constant
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}

    float Sample(ParticleRandom& random) const { return min == max ? min : random.Range(min, max); }
    float Largest() const { return std::max(min, max); }
};

// Colours picked between two ends (one blend factor for all channels, so the pick stays on the
// line between them).
struct ParticleColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ParticleColorRange() = default;
    constexpr ParticleColorRange(Color value) : min(value), max(value) {}  // NOLINT
    constexpr ParticleColorRange(Color lo, Color hi) : min(lo), max(hi) {}

    Color Sample(ParticleRandom& random) const {
        return min == max ? min : Color::Lerp(min, max, random.Value());
    }
};

}  // namespace engine
