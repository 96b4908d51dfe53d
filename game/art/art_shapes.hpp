#pragma once
// Small shape and colour helpers shared by the fighter's pictures.
#include <algorithm>
#include <utility>

#include "game/art/picture_canvas.hpp"

namespace Brawlmere::art {

inline constexpr engine::Color kFighterInk{0.08f, 0.09f, 0.13f, 1.0f};

// What is in `a` and not in `b`.
inline Shape Subtract(Shape a, Shape b) {
    const engine::Rect bounds = a.bounds;
    return {[da = std::move(a.distance), db = std::move(b.distance)](engine::Vec2 p) {
                return std::max(da(p), -db(p));
            },
            bounds};
}

inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return engine::Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

inline engine::Color WithAlpha(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A polyline of round-ended segments.
inline Shape Stroke(std::initializer_list<engine::Vec2> points, float radius) {
    Shape out;
    const engine::Vec2* previous = nullptr;
    for (const engine::Vec2& p : points) {
        if (previous) {
            Shape segment = Capsule(*previous, p, radius);
            out = out.distance ? Union(std::move(out), std::move(segment)) : std::move(segment);
        }
        previous = &p;
    }
    return out;
}

}  // namespace Brawlmere::art
