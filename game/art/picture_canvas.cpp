/*
 * Turns shapes into pixels. A shape is a distance function plus a box; the combinators wrap the
 * functions they are given and adjust the box, and no distance is computed until Fill walks the
 * box and samples pixel centres. Blend lays each colour over premultiplied pixels, so later fills
 * cover earlier ones, and ToImage undoes the premultiplication at the end.
 */
#include "game/art/picture_canvas.hpp"

#include "game/art/channel_byte.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Brawlmere::art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

Rect Around(Vec2 lo, Vec2 hi, float margin) {
    return {lo.x - margin, lo.y - margin, hi.x - lo.x + 2 * margin, hi.y - lo.y + 2 * margin};
}

Rect Merge(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width),
                y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Inflate(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

}  // namespace

// The extra pixel of margin leaves room for the soft edge, which reaches half a pixel past the
// radius.
Shape Circle(Vec2 centre, float radius) {
    return {[centre, radius](Vec2 p) { return Vec2::Distance(p, centre) - radius; },
            Around(centre, centre, radius + 1)};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return {[a, b, radius](Vec2 p) {
                const Vec2 ab = b - a;
                const float len2 = ab.SqrLength();
                // Equal ends give t 0, which turns the capsule into a circle.
                const float t =
                    len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                return Vec2::Distance(p, a + ab * t) - radius;
            },
            Around({std::min(a.x, b.x), std::min(a.y, b.y)},
                   {std::max(a.x, b.x), std::max(a.y, b.y)}, radius + 1)};
}

Shape RoundedBox(Rect box, float cornerRadius) {
    const Vec2 centre = box.Center();
    const Vec2 half{box.width * 0.5f, box.height * 0.5f};
    // A radius over half the shorter side is cut back to it. The box must not have negative sides,
    // as clamp needs an upper bound of at least 0.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return {[centre, half, r](Vec2 p) {
                // q is measured from the centre of the corner circle. For a 20 by 10 box with
                // radius 2, a point 12 right of the centre has q (4, -3), so the distance is 4 + 0
                // - 2 = 2.
                const Vec2 q{std::fabs(p.x - centre.x) - half.x + r,
                             std::fabs(p.y - centre.y) - half.y + r};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            Inflate(box, 1)};
}

Shape Polygon(std::vector<Vec2> points) {
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (Vec2 v : points) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // Too few points make an empty shape: a huge distance and no box to paint.
    if (points.size() < 3) return {[](Vec2) { return 1e9f; }, {}};
    const Rect bounds = Around(lo, hi, 1);
    return {[v = std::move(points)](Vec2 p) {
                float d = (p - v[0]).SqrLength();
                float sign = 1.0f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    const Vec2 e = v[j] - v[i];
                    const Vec2 w = p - v[i];
                    const float len2 = e.SqrLength();
                    const float t =
                        len2 > 0 ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
                    d = std::min(d, (w - e * t).SqrLength());
                    // Each edge crossed on one side of the point flips the sign, so an odd count
                    // means inside, in either winding. Using >= at one end and < at the other
                    // counts a shared corner once.
                    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            bounds};
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    return {
        [centre, radii](Vec2 p) {
            const Vec2 q = p - centre;
            const float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
            const float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
            // An estimate, zero on the edge where k0 is 1; at the centre k1 is 0 and the smaller
            // radius stands in. Both radii must be non-zero.
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
        },
        Around(centre - radii, centre + radii, 1)};
}

Shape Outline(Shape shape, float width) {
    const Rect bounds = Inflate(shape.bounds, width * 0.5f + 1);
    return {[d = std::move(shape.distance), half = width * 0.5f](Vec2 p) {
                return std::fabs(d(p)) - half;
            },
            bounds};
}

Shape Grow(Shape shape, float amount) {
    // Shrinking keeps the old box, which still holds the shape.
    const Rect bounds = Inflate(shape.bounds, std::max(amount, 0.0f));
    return {[d = std::move(shape.distance), amount](Vec2 p) { return d(p) - amount; }, bounds};
}

Shape Intersect(Shape a, Shape b) {
    // The result lies within a, so a's box is enough; passing the smaller shape first means fewer
    // pixels to test.
    const Rect bounds = a.bounds;
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) {
                return std::max(da(p), db(p));
            },
            bounds};
}

// Parts that only touch have distance 0 on the common edge and get half coverage there; overlap
// them for a join without a seam.
Shape Union(Shape a, Shape b) {
    const Rect bounds = Merge(a.bounds, b.bounds);
    return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) {
                return std::min(da(p), db(p));
            },
            bounds};
}

// pixels_ is sized from the two members declared before it, so their order in the class matters.
PictureCanvas::PictureCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(size_t(width_) * height_, Color::Clear()) {}

// c has plain alpha, dst is premultiplied. White at alpha 0.5 over an empty pixel stores 0.5 in
// all four channels, and a second layer raises them to 0.75. x and y are not checked, so callers
// must stay on the canvas.
void PictureCanvas::Blend(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Color& dst = pixels_[size_t(y) * width_ + x];
    dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a),
           a + dst.a * (1 - a)};
}

void PictureCanvas::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vec2) { return color; });
}

void PictureCanvas::Fill(const Shape& shape, const Paint& paint) {
    // Calling an empty std::function would throw.
    if (!shape.distance || !paint) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y)));
    const int x1 =
        std::min(width_, static_cast<int>(std::ceil(shape.bounds.x + shape.bounds.width)));
    const int y1 =
        std::min(height_, static_cast<int>(std::ceil(shape.bounds.y + shape.bounds.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Half a pixel inside the edge gives 1, on the edge 0.5, half a pixel outside 0.
            const float coverage = std::clamp(0.5f - shape.distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
        }
}

void PictureCanvas::FillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Blend(x, y, paint({x + 0.5f, y + 0.5f}), 1.0f);
}

engine::ImagePtr PictureCanvas::ToImage() const {
    auto image = std::make_shared<engine::Image>(width_, height_);
    uint8_t* out = image->data();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[size_t(y) * width_ + x];
            uint8_t* px =
                out + (size_t(height_ - 1 - y) * width_ + x) * 4;  // image rows run top-down
            const float a = engine::Clamp01(c.a);
            // Red 0.3 stored at alpha 0.5 goes back to 0.6; the test avoids dividing by zero on an
            // empty pixel.
            const float un = a > 0 ? 1.0f / a : 0.0f;
            px[0] = ChannelByte(c.r * un);
            px[1] = ChannelByte(c.g * un);
            px[2] = ChannelByte(c.b * un);
            px[3] = ChannelByte(a);
        }
    image->Touch();
    return image;
}

engine::Sprite PictureCanvas::ToSprite(float pixelsPerUnit) const {
    return engine::Sprite::FromImage(ToImage(), pixelsPerUnit);
}

}  // namespace Brawlmere::art
