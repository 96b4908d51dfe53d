#pragma once
// Mixer levels are decibels: 0 is unchanged, -80 and below is silence, +20 the loudest boost.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kLoudestDecibels = 20.0f;

inline float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;  // NaN is silence too
    return std::pow(10.0f, std::min(decibels, kLoudestDecibels) / 20.0f);
}

inline float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilentDecibels;
    return std::clamp(20.0f * std::log10(gain), kSilentDecibels, kLoudestDecibels);
}

}  // namespace engine
