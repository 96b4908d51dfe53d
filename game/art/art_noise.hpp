#pragma once
// Deterministic noise for procedural pictures: the same picture every run, on every machine.
#include <cmath>
#include <cstdint>

#include "engine/core/math.hpp"

namespace Brawlmere::art {

// A value in [0, 1] for each (seed, x, y).
inline float Hash(uint32_t seed, int x, int y = 0) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth 2D value noise in [0, 1].
inline float Noise(uint32_t seed, float x, float y) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = engine::Lerp(Hash(seed, ix, iy), Hash(seed, ix + 1, iy), sx);
    const float bottom = engine::Lerp(Hash(seed, ix, iy + 1), Hash(seed, ix + 1, iy + 1), sx);
    return engine::Lerp(top, bottom, sy);
}

// Octaves of noise, weighted towards the coarse ones; [0, 1].
inline float Fractal(uint32_t seed, float x, float y, int octaves = 4) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum +=
            Noise(seed + static_cast<uint32_t>(i) * 131u, x * frequency, y * frequency) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum / weight;
}

inline engine::Color Shade(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace Brawlmere::art
