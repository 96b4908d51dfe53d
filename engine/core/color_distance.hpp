#pragma once
// How far apart two colours look: distances in OKLab, a perceptual space in which equal steps
// look about equally large whatever the hue or lightness (Björn Ottosson, 2020).
#include "engine/core/math.hpp"

namespace engine {

struct OkLab {
    float L = 0.0f;  // lightness: 0 black, 1 white
    float a = 0.0f;  // green (−) to red (+)
    float b = 0.0f;  // blue (−) to yellow (+)
};

// An sRGB colour (channels 0..1, alpha ignored) in OKLab.
OkLab ToOkLab(Color srgb);

// Euclidean distance in OKLab: 0 for one colour, about 0.02 for the smallest difference one
// sees side by side, 1 from black to white. A `lightnessWeight` below 1 counts lightness for
// less, so that a darker shade of a colour stays near it, as it reads at a glance.
float PerceivedDistance(Color x, Color y, float lightnessWeight = 1.0f);

}  // namespace engine
