#include "engine/core/random.hpp"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64-bit span so that the full int range never overflows.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(dist(engine_)));
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits over 2^24 steps: both ends reachable, no distribution bias worth a look.
    const uint32_t bits = engine_() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * t;
}

}  // namespace engine
