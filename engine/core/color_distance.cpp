/*
 * Undoes the sRGB curve, mixes the linear channels into three cube-rooted responses, and measures
 * straight-line distance between the resulting OKLab points.
 */
#include "engine/core/color_distance.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Linear(float channel) {
    // Channels outside 0..1 are clamped first, so an overbright 1.5 counts as 1; 0.5 comes out
    // near 0.214.
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

OkLab ToOkLab(Color srgb) {
    const float r = Linear(srgb.r), g = Linear(srgb.g), b = Linear(srgb.b);
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

float PerceivedDistance(Color x, Color y, float lightnessWeight) {
    const OkLab p = ToOkLab(x), q = ToOkLab(y);
    // The weight scales only the L difference: at 0.5, black against white gives about 0.5 instead
    // of 1.
    return std::hypot((p.L - q.L) * lightnessWeight, p.a - q.a, p.b - q.b);
}

}  // namespace engine
