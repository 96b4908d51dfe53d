/*
 * Converts HSV to RGB, and uses that in Awake to tint the sprite renderer found beside the
 * component, if there is one.
 */
#include "game/art/random_color.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace Brawlmere {

engine::Color ColorFromHsv(float hue, float saturation, float value, float alpha) {
    // Whole turns drop out, so hues 1.25 and -0.75 both act as 0.25.
    const float h = (hue - std::floor(hue)) * 6.0f;
    // A tiny negative hue can round up to a full 6 here; the remainder returns it to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
        case 0:
            return {value, t, p, alpha};
        case 1:
            return {q, value, p, alpha};
        case 2:
            return {p, value, t, alpha};
        case 3:
            return {p, q, value, alpha};
        case 4:
            return {t, p, value, alpha};
        default:
            return {value, p, q, alpha};
    }
}

void RandomColor::Awake() {
    // All four draws happen before the sprite is looked up, so the random sequence advances
    // equally with or without one.
    auto& random = host().random;
    const float h = random.Range(hueMin, hueMax);
    const float s = random.Range(satMin, satMax);
    const float v = random.Range(valMin, valMax);
    const float a = random.Range(alpMin, alpMax);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->color = ColorFromHsv(h, s, v, a);
}

}  // namespace Brawlmere
