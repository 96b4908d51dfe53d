/*
 * Records a weapon as a list of shapes in body pixels and rasterises them only when the picture is
 * asked for. Part, Detail and Halo append to one list, applying whatever shift is in force at that
 * moment. Draw then walks the list three times: lights first, then the ink under the pieces, then
 * pieces and details in the order they were added. The two ToCanvas helpers carry shapes and
 * paints from body pixels to picture pixels on the way. Draw leaves the list untouched, so it can
 * be repeated with another pivot.
 */
#include "game/art/weapon_pen.hpp"

#include <cmath>
#include <utility>

#include "game/art/art_noise.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/body_part_frame.hpp"

namespace Brawlmere::art {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr float S = kWeaponArtScale;
// Light falls from the upper back, as on the fighter.
const Vec2 kLight = Vec2{-0.35f, 0.94f}.Normalized();

// Floor, not truncation, keeps the result from 0 up to 1 for negative v as well (-0.25 gives
// 0.75), so patterns repeat unbroken across the hand at 0.
float Fract(float v) {
    return v - std::floor(v);
}

float Square(float v) {
    return v * v;
}

Color Surface(const Finish& f, Vec2 p) {
    const Color base = f.base;
    switch (f.grain) {
        case Grain::Flat:
            return base;
        case Grain::Wood: {
            const float bend = Fractal(11, p.x * 0.04f, p.y * 0.2f) * 4.0f;
            const float ring = Fract((p.y + bend) / 3.5f);
            // The fifth power thins the ring line: it is 1 where rings meet, about 0.33 a tenth of
            // a ring in, and 0.03 at a quarter.
            const float line = std::pow(std::fabs(ring - 0.5f) * 2.0f, 5.0f);
            const Color tinted = Mix(base, Shade(base, 1.12f), Fractal(12, p.x * 0.08f, p.y));
            return Mix(tinted, Shade(base, 0.62f), line * 0.7f);
        }
        case Grain::Brushed: {
            // One hash per picture row, so a streak runs the whole length of the piece along x;
            // the noise is stretched the same way to soften it.
            const float streak = Hash(22, static_cast<int>(std::floor(p.y * S))) * 0.5f +
                                 Noise(21, p.x * 0.05f, p.y * 2.0f) * 0.5f;
            return Shade(base, 0.9f + 0.18f * streak);
        }
        case Grain::Rubber: {
            const float speck = Hash(41, static_cast<int>(p.x * S), static_cast<int>(p.y * S));
            return Shade(base, 0.95f + 0.08f * speck);
        }
        case Grain::Glass: {
            // A soft band repeats every 14 body pixels of x - y and peaks 0.3 of the way through,
            // so x - y = 4.2 gives t = 0 and the full 35% white.
            const float t = (Fract((p.x - p.y) / 14.0f) - 0.3f) / 0.06f;
            const float streak = std::exp(-t * t);
            return Mix(base, Color{1, 1, 1, base.a}, streak * 0.35f);
        }
        case Grain::Wrap: {
            // Cord crossed over the hilt: dark diamonds between the turns.
            const float a = std::fabs(Fract((p.x + p.y) / 5.0f) - 0.5f);
            const float b = std::fabs(Fract((p.x - p.y) / 5.0f) - 0.5f);
            return std::min(a, b) < 0.1f ? Shade(base, 0.45f) : base;
        }
        case Grain::Knurl: {
            const float a = std::fabs(Fract(p.x / 2.5f) - 0.5f);
            const float b = std::fabs(Fract(p.y / 2.5f) - 0.5f);
            return a < 0.14f || b < 0.14f ? Shade(base, 0.7f) : base;
        }
    }
    return base;
}

}  // namespace

WeaponPen::WeaponPen(Rect body, float margin)
    : body_(body),
      origin_{body.x - margin, body.y - margin},
      width_(static_cast<int>(std::ceil((body.width + 2 * margin) * S))),
      height_(static_cast<int>(std::ceil((body.height + 2 * margin) * S))) {}

// Asking the old distance at p - shift moves the shape by +shift. The bounds must move with it,
// because Draw takes the shading centre from them.
Shape WeaponPen::Shifted(Shape shape) const {
    if (shift_ == Vec2{}) return shape;
    const Rect b = shape.bounds;
    return {[d = std::move(shape.distance), by = shift_](Vec2 p) { return d(p - by); },
            {b.x + shift_.x, b.y + shift_.y, b.width, b.height}};
}

// Only the shape is shifted. Grain is sampled at the final body position, whereas a Detail's paint
// travels with its shape.
void WeaponPen::Part(Shape shape, Finish finish) {
    ops_.push_back({Kind::Part, Shifted(std::move(shape)), finish, nullptr, 0});
}

void WeaponPen::Detail(Shape shape, Color color) {
    Detail(std::move(shape), [color](Vec2) { return color; });
}

void WeaponPen::Detail(Shape shape, Paint paint) {
    if (shift_ != Vec2{})
        paint = [paint = std::move(paint), by = shift_](Vec2 p) { return paint(p - by); };
    ops_.push_back({Kind::Detail, Shifted(std::move(shape)), {}, std::move(paint), 0});
}

void WeaponPen::Halo(Shape shape, Color color, float reach) {
    // The light's colour rides in the finish's base. The reach must be above zero, since Draw
    // divides by it.
    ops_.push_back({Kind::Halo, Shifted(std::move(shape)), {color}, nullptr, reach});
}

Shape WeaponPen::ToCanvas(const Shape& shape) const {
    const Rect b = shape.bounds;
    // Scaling the result by S keeps it a distance in picture pixels. With the origin at (-4, -4),
    // body point (0, 0) lands on picture pixel (8, 8).
    return {[d = shape.distance, o = origin_](Vec2 p) { return d(p / S + o) * S; },
            {(b.x - origin_.x) * S, (b.y - origin_.y) * S, b.width * S, b.height * S}};
}

PictureCanvas::Paint WeaponPen::ToCanvas(PictureCanvas::Paint paint) const {
    return [paint = std::move(paint), o = origin_](Vec2 p) { return paint(p / S + o); };
}

engine::Sprite WeaponPen::Draw(Vec2 pivot) const {
    PictureCanvas canvas(width_, height_);
    for (const Op& op : ops_) {
        if (op.kind != Kind::Halo) continue;
        const float reach = op.reach;
        const Color c = op.finish.base;
        canvas.Fill(ToCanvas(Grow(op.shape, reach)),
                    ToCanvas([d = op.shape.distance, reach, c](Vec2 p) {
                        // Full strength inside the shape, zero at `reach`; squaring softens the
                        // fall, so halfway out a quarter of the alpha is left.
                        const float t = std::clamp(1.0f - d(p) / reach, 0.0f, 1.0f);
                        return WithAlpha(c, c.a * t * t);
                    }));
    }
    // One ink silhouette under every piece; glass keeps only its rim so it stays see-through.
    for (const Op& op : ops_) {
        if (op.kind != Kind::Part) continue;
        const Shape ink = Grow(op.shape, kWeaponInk);
        canvas.Fill(ToCanvas(op.finish.grain == Grain::Glass ? Subtract(ink, op.shape) : ink),
                    kFighterInk);
    }
    for (const Op& op : ops_) {
        if (op.kind == Kind::Detail) {
            canvas.Fill(ToCanvas(op.shape), ToCanvas(op.paint));
            continue;
        }
        if (op.kind != Kind::Part) continue;
        const Rect b = op.shape.bounds;
        const Vec2 centre = b.Center();
        // The floor of 1 keeps thin pieces from dividing by zero below: a 20 by 4 piece gives {9,
        // 1}.
        const Vec2 half{std::max(1.0f, b.width * 0.5f - 1.0f),
                        std::max(1.0f, b.height * 0.5f - 1.0f)};
        const float radius = std::min(half.x, half.y);
        canvas.Fill(
            ToCanvas(op.shape),
            ToCanvas([finish = op.finish, d = op.shape.distance, centre, half, radius](Vec2 p) {
                // Shading treats the piece as a dome over its bounding box, whatever its outline:
                // n is near 0 in the middle and about 1 at the box's edges.
                const Vec2 n{(p.x - centre.x) / half.x, (p.y - centre.y) / half.y};
                const float facing = Vec2::Dot(n, kLight);
                Color c = Shade(Surface(finish, p), 0.82f + 0.28f * facing);
                const float stripe = std::exp(-Square((facing - 0.55f) / 0.2f)) * finish.gloss;
                c = Mix(c, Color{1, 1, 1, c.a}, stripe);
                // Darker towards the rim, and a thin seam of ink on the edge itself
                // that parts this piece from the one under it.
                const float inside = -d(p);
                // Distance is negative inside, so `inside` counts inwards from the edge. The dark
                // rim fades out over 2.5 body pixels, or over the smaller half-size on thin
                // pieces.
                const float depth = std::clamp(inside / std::min(2.5f, radius), 0.0f, 1.0f);
                c = Mix(c, Shade(c, 0.6f), (1.0f - depth) * (1.0f - depth) * 0.6f);
                const float seam = std::clamp(1.0f - (inside - 0.2f) / 0.6f, 0.0f, 1.0f);
                return Mix(c, WithAlpha(kFighterInk, c.a), seam * 0.55f);
            }));
    }
    // Raising the pixels per unit by S cancels the finer painting, so the sprite keeps its size in
    // the world.
    engine::Sprite sprite = canvas.ToSprite(kBodyPixelsPerUnit * S);
    // The pivot becomes a fraction of the picture: a body from -20 to 20 with margin 4 is 96
    // pixels wide, and pivot 0 gives 48 / 96 = 0.5.
    sprite.pivot = {(pivot.x - origin_.x) * S / static_cast<float>(width_),
                    (pivot.y - origin_.y) * S / static_cast<float>(height_)};
    return sprite;
}

}  // namespace Brawlmere::art
