#pragma once
// The finishes and pieces the weapon painters share: steel, wood, brass and polymer, barrels,
// grips, stocks, guards and magazines, in body pixels around the holding hand.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/art/art_shapes.hpp"
#include "game/art/weapon_looks.hpp"
#include "game/art/weapon_pen.hpp"

namespace Brawlmere::art {

inline constexpr Finish kGunmetal{engine::Color::Hex(0x505862), 0.35f, Grain::Brushed};
inline constexpr Finish kBlued{engine::Color::Hex(0x3A414B), 0.30f, Grain::Brushed};
inline constexpr Finish kSteel{engine::Color::Hex(0xAEB6C0), 0.60f, Grain::Brushed};
inline constexpr Finish kBrightSteel{engine::Color::Hex(0xD9DEE4), 0.75f, Grain::Brushed};
inline constexpr Finish kPolymer{engine::Color::Hex(0x35383F), 0.15f, Grain::Rubber};
inline constexpr Finish kWalnut{engine::Color::Hex(0x8E5530), 0.18f, Grain::Wood};
inline constexpr Finish kBeech{engine::Color::Hex(0xC48C55), 0.18f, Grain::Wood};
inline constexpr Finish kBrass{engine::Color::Hex(0xD9A93C), 0.60f, Grain::Flat};
inline constexpr Finish kCopper{engine::Color::Hex(0xC56F38), 0.55f, Grain::Flat};
inline constexpr Finish kOlive{engine::Color::Hex(0x5E6B3C), 0.20f, Grain::Flat};

inline constexpr engine::Color kHole{0.05f, 0.05f, 0.07f, 1.0f};

inline Finish Coat(uint32_t rgb, float gloss = 0.35f, Grain grain = Grain::Flat) {
    return {engine::Color::Hex(rgb), gloss, grain};
}

inline Shape Slab(float x0, float y0, float x1, float y1, float round = 1.5f) {
    return RoundedBox(Box(x0, y0, x1, y1), round);
}

inline Shape Poly(std::initializer_list<engine::Vec2> points) {
    return Polygon(std::vector<engine::Vec2>(points));
}

// Everything below `y` (a half-plane clipped to a generous box).
inline Shape Below(float y) {
    return Slab(-400, -400, 400, y, 0);
}
inline Shape Above(float y) {
    return Slab(-400, y, 400, 400, 0);
}

// A pistol grip hanging from (x, top), raked back, as the hand holds it.
inline Shape PistolGrip(float x, float top, float length, float width = 9.0f, float rake = 4.0f) {
    const float h = width * 0.5f;
    return Poly(
        {{x - h, top}, {x + h, top}, {x + h - rake, top - length}, {x - h - rake, top - length}});
}

// A trigger guard below the frame at `x`, its top edge on `top`.
inline Shape TriggerGuard(float x, float top, float radius = 4.5f) {
    return Intersect(Outline(Ellipse({x, top}, {radius, radius * 0.9f}), 1.6f), Below(top));
}

// A round barrel from x0 to x1 on the line y.
inline Shape Barrel(float x0, float x1, float y, float radius) {
    return Slab(x0, y - radius, x1, y + radius, radius * 0.35f);
}

// Dark muzzle bore at the barrel's end.
inline Shape Bore(float x, float y, float radius) {
    return Ellipse({x - 0.6f, y}, {0.9f, radius});
}

// A rifle's stock behind the receiver: from the butt at x0 to the wrist at x1.
inline Shape Stock(float x0, float x1, float top, float buttDrop, float wrist = 5.0f) {
    return Poly({{x1, top}, {x1, top - wrist}, {x0, top - wrist - buttDrop}, {x0, top + 1.0f}});
}

// Evenly spaced vertical grooves (slide serrations, fins).
inline void Grooves(WeaponPen& pen, float x0, float x1, float y0, float y1, int count,
                    engine::Color color = engine::Color{0.05f, 0.05f, 0.07f, 0.55f}) {
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        pen.Detail(Capsule({x, y0}, {x, y1}, 0.45f), color);
    }
}

// A shine along the top of a piece.
inline void Sheen(WeaponPen& pen, float x0, float x1, float y, float alpha = 0.5f) {
    pen.Detail(Capsule({x0, y}, {x1, y}, 0.6f), engine::Color{1, 1, 1, alpha});
}

// The shape turned by `degrees` (anticlockwise) about `about`.
inline Shape Turned(Shape shape, engine::Vec2 about, float degrees) {
    const float c = std::cos(degrees * engine::kDeg2Rad), s = std::sin(degrees * engine::kDeg2Rad);
    const engine::Rect b = shape.bounds;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2 corner :
         {engine::Vec2{b.x, b.y}, engine::Vec2{b.x + b.width, b.y},
          engine::Vec2{b.x, b.y + b.height}, engine::Vec2{b.x + b.width, b.y + b.height}}) {
        const engine::Vec2 q = corner - about;
        const engine::Vec2 r = about + engine::Vec2{q.x * c - q.y * s, q.x * s + q.y * c};
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x), y1 = std::max(y1, r.y);
    }
    return {[d = std::move(shape.distance), about, c, s](engine::Vec2 p) {
                const engine::Vec2 q = p - about;
                return d(about + engine::Vec2{q.x * c + q.y * s, -q.x * s + q.y * c});
            },
            {x0, y0, x1 - x0, y1 - y0}};
}

}  // namespace Brawlmere::art
