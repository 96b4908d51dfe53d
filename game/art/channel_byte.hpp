#pragma once
// A colour channel (0..1, clamped) as a byte, rounded half up exactly as std::lround rounds
// these values, at a fraction of its cost: pictures convert millions of channels at start.
#include <cstdint>

#include "engine/core/math.hpp"

namespace Brawlmere::art {

inline uint8_t ChannelByte(float v) {
    const float scaled = engine::Clamp01(v) * 255.0f;
    if (!(scaled >= 0.0f)) return 0;  // NaN
    // The sum is exact in double, so truncating it rounds the float itself.
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}

}  // namespace Brawlmere::art
