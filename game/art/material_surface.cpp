/*
 * Computes a material's colour at a point from noise, hashes and simple waves, keeping no state of
 * its own between calls. A painter typically blends two base tones by a pattern, then lays darker
 * marks or highlights over them through Mix. Frequencies and positions are in pixels of a
 * 128-pixel tile, so a caller showing a surface at another size has to scale the point first.
 */
#include "game/art/material_surface.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/art_noise.hpp"

namespace Brawlmere::art {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kSize = 128.0f;

// Subtracting the floor, not truncating, keeps negative input in step: -0.25 gives 0.75.
float Fract(float v) {
    return v - std::floor(v);
}

// The clamp lets painters add up weights freely: grass can reach 0.7 + 0.5 = 1.2, which counts as
// 1.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

Color WoodSurface(Vec2 p) {
    // Long grain running up the tile, bent by noise, with darker late-wood lines.
    const float bend = Fractal(11, p.x * 0.02f, p.y * 0.012f) * 14.0f;
    const float ring = Fract((p.x + bend) / 10.0f);
    // The sixth power keeps the line thin: it is 1 where the ring wraps, every 10 pixels of bent
    // x, but at ring 0.25 it is already down to about 0.016.
    const float line = std::pow(std::fabs(ring - 0.5f) * 2.0f, 6.0f);
    const Color base =
        Mix(Color::Hex(0xC89462), Color::Hex(0xA8743F), Fractal(12, p.x * 0.05f, p.y * 0.01f));
    return Mix(base, Color::Hex(0x7A4E26), line * 0.8f);
}

Color MetalSurface(Vec2 p) {
    // Brushed steel: fine horizontal streaks and one broad sheen across the plate.
    const float streak = Noise(21, p.x * 0.015f, p.y * 1.3f) * 0.6f + Hash(22, int(p.y)) * 0.4f;
    // The sheen peaks along the diagonal x + y = 140.8 and has fallen to about 0.37 where that sum
    // is 28 off.
    const float sheen = std::exp(-std::pow((p.x + p.y - kSize * 1.1f) / 28.0f, 2.0f));
    const Color base = Mix(Color::Hex(0x8F98A3), Color::Hex(0xB9C0C8), streak);
    return Mix(base, Color::Hex(0xF2F5F8), sheen * 0.7f);
}

Color GrassSurface(Vec2 p) {
    const float tufts = Fractal(31, p.x * 0.09f, p.y * 0.03f);
    const float blades = Noise(32, p.x * 0.6f, p.y * 0.05f);
    const Color base =
        Mix(Color::Hex(0x3F7F2A), Color::Hex(0x7CC24A), tufts * 0.7f + blades * 0.5f);
    // Only where the blade noise is below 0.4 does the dark green show, as gaps between blades.
    return Mix(base, Color::Hex(0x2C5E1D), std::max(0.0f, 0.4f - blades) * 1.2f);
}

Color RubberSurface(Vec2 p) {
    const float speck = Hash(41, int(p.x), int(p.y)) * 0.05f;
    const float glow = std::exp(-(Vec2::Distance(p, {42, 88}) / 34.0f));
    const Color base = Shade(Color::Hex(0x3B3C44), 0.95f + speck);
    return Mix(base, Color::Hex(0x6A6C78), glow * 0.5f);
}

Color PlasticSurface(Vec2 p) {
    // Every plastic fighter gets its own colour: the tile runs through several.
    const float hue = Fract((p.x * 0.6f + p.y * 0.4f) / kSize * 0.8f + 0.55f);
    const float h = hue * 6.0f;
    // The middle channel ramps up and down between 0 and c as the hue crosses each pair of
    // sectors. At the tile's origin hue is 0.55, so h is 3.3, x is 0.525 and case 3 gives {0,
    // 0.525, 0.75}.
    const float c = 0.75f, x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    Color rgb;
    switch (static_cast<int>(h) % 6) {
        case 0:
            rgb = {c, x, 0, 1};
            break;
        case 1:
            rgb = {x, c, 0, 1};
            break;
        case 2:
            rgb = {0, c, x, 1};
            break;
        case 3:
            rgb = {0, x, c, 1};
            break;
        case 4:
            rgb = {x, 0, c, 1};
            break;
        default:
            rgb = {c, 0, x, 1};
            break;
    }
    // Lifting all channels by 0.2 pales the colour; the largest becomes 0.95, so none passes 1.
    rgb = {rgb.r + 0.2f, rgb.g + 0.2f, rgb.b + 0.2f, 1};
    const float gloss = std::exp(-std::pow((p.y - p.x * 0.35f - 70.0f) / 9.0f, 2.0f));
    return Mix(rgb, Color::White(), gloss * 0.85f);
}

Color GlassSurface(Vec2 p) {
    const float streak1 = std::exp(-std::pow((p.x - p.y * 0.8f + 10.0f) / 6.0f, 2.0f));
    const float streak2 = std::exp(-std::pow((p.x - p.y * 0.8f + 36.0f) / 3.0f, 2.0f));
    const Color base{0.72f, 0.9f, 0.96f, 0.5f};
    return Mix(base, Color{1, 1, 1, 0.95f}, std::max(streak1 * 0.8f, streak2 * 0.7f));
}

Color RockSurface(Vec2 p) {
    const float n = Fractal(61, p.x * 0.05f, p.y * 0.05f, 5);
    // A crack follows the line where the noise crosses 0.5, since only values within 0.018 of it
    // are darkened.
    const float crack = std::fabs(Fractal(62, p.x * 0.03f, p.y * 0.03f) - 0.5f);
    const Color base = Mix(Color::Hex(0x6F6C66), Color::Hex(0xA19D94), n);
    const float speck = Hash(63, int(p.x), int(p.y)) > 0.93f ? 0.15f : 0.0f;
    return Mix(Shade(base, 1.0f - speck), Color::Hex(0x3E3C38), crack < 0.018f ? 0.8f : 0.0f);
}

Color CartonSurface(Vec2 p) {
    // Corrugated board: soft ridges across, fibres and a few flecks.
    const float ridge = 0.5f + 0.5f * std::sin(p.y * 0.42f);
    const float fibre = Noise(71, p.x * 0.3f, p.y * 0.08f);
    const Color base =
        Mix(Color::Hex(0xA97C4E), Color::Hex(0xD6B080), ridge * 0.75f + fibre * 0.25f);
    return Hash(72, int(p.x), int(p.y)) > 0.985f ? Shade(base, 0.7f) : base;
}

Color CottonSurface(Vec2 p) {
    // Soft weave with fluffy unevenness.
    const float weave = 0.5f + 0.25f * (std::sin(p.x * 0.9f) + std::sin(p.y * 0.9f));
    const float fluff = Fractal(81, p.x * 0.06f, p.y * 0.06f);
    return Mix(Color::Hex(0xE3DED2), Color::Hex(0xFBF9F4), fluff * 0.7f + weave * 0.3f);
}

}  // namespace Brawlmere::art
