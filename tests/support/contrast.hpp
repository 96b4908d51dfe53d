#pragma once
// The contrast ratio of text over its background, as the accessibility guidelines measure it
// (1 to 21; 4.5 is the least for body text). A colour with alpha is laid over the one below it.
#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace test {

inline engine::Color Over(engine::Color top, engine::Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1.0f};
}

inline float RelativeLuminance(engine::Color c) {
    const auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Text of colour `text` on `background`, both laid over `behind` first (what shows through).
inline float ContrastRatio(engine::Color text, engine::Color background,
                           engine::Color behind = engine::Color::Black()) {
    const engine::Color back = Over(background, behind);
    const float a = RelativeLuminance(Over(text, back));
    const float b = RelativeLuminance(back);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace test
