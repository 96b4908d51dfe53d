#pragma once
// Float samples (nominally -1..1) to the device's 16-bit integers; out-of-range values clip and
// NaN is silence.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline int16_t ToPcm16(float v) {
    if (!(v == v)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace engine
