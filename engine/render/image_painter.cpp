/*
 * Draws antialiased shapes, strokes, pictures and grain into an Image on the CPU. Filled outlines
 * go through one shared mask: BeginMask sizes it, edges are accumulated, ResolveCoverage turns the
 * sums into coverage and CompositeMask paints through it, in that order. Strokes write
 * distance-based coverage into the same mask, while FillRect, DrawImage and ApplyNoise work on the
 * pixels row by row without it. A Sampler supplies the paint's colours and Blend does the mixing.
 * Drawing is limited to the clip box through BoundsOf, and the image is touched once per drawn
 * shape so its version changes.
 */
#include "engine/render/image_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Shapes further out than this are cut there; keeps integer pixel boxes from overflowing.
constexpr float kCoordinateLimit = 1.0e6f;
// Entries in a Sampler's colour table; the first and the last are the exact ends of the gradient.
constexpr int kGradientSteps = 1024;

// Built once, on first use, so blending looks up a byte's float value instead of dividing for each
// channel.
const std::array<float, 256>& ByteToFloat() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table;
}

// 4x4 ordered dither in -0.5..0.5 of one byte step: big gradients show no bands.
float Dither(int x, int y) {
    // The half step centres the pattern on zero: cell 0 gives 0.5/16 - 0.5 = -0.469 and cell 15
    // gives +0.469, so dithering does not shift the average colour.
    static constexpr float kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
}

// The added 0.5 makes the truncating cast round: 0.5 becomes 127.5 + 0.5 = 128, while a dither of
// -0.469 tips the same value down to 127. Values past either end are capped before the cast, which
// would be undefined for a float outside the byte's range.
uint8_t ToByte(float v, float dither = 0.0f) {
    const float scaled = v * 255.0f + 0.5f + dither;
    if (!(scaled > 0.0f)) return 0;  // also NaN
    return static_cast<uint8_t>(scaled >= 255.0f ? 255.0f : scaled);
}

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Check Finite first: clamping brings in far points, but it is no cure for a NaN.
Vec2 Limit(Vec2 p) {
    return {std::clamp(p.x, -kCoordinateLimit, kCoordinateLimit),
            std::clamp(p.y, -kCoordinateLimit, kCoordinateLimit)};
}

// Source-over of a straight colour whose alpha already includes coverage.
inline void Blend(uint8_t* p, float r, float g, float b, float a, float dither) {
    // Less than half a byte step of alpha is dropped. This also keeps outA above zero for the
    // division further down.
    if (a <= 0.5f / 255.0f) return;
    if (a >= 1.0f - 0.5f / 255.0f) {
        p[0] = ToByte(r, dither);
        p[1] = ToByte(g, dither);
        p[2] = ToByte(b, dither);
        p[3] = 255;
        return;
    }
    const auto& f = ByteToFloat();
    if (p[3] == 255) {
        // Over an opaque pixel (most of a backdrop) no division is needed.
        const float keep = 1.0f - a;
        p[0] = ToByte(r * a + f[p[0]] * keep, dither);
        p[1] = ToByte(g * a + f[p[1]] * keep, dither);
        p[2] = ToByte(b * a + f[p[2]] * keep, dither);
        return;
    }
    // Both layers are weighted by their alpha, then divided by the combined alpha to get a
    // straight colour again. With 0.5 over 0.5, keep is 0.25 and outA 0.75, so the new colour
    // counts for two thirds. Over a fully transparent pixel keep is 0 and the old colour has no
    // influence.
    const float da = f[p[3]];
    const float keep = da * (1.0f - a);
    const float outA = a + keep;
    const float inv = 1.0f / outA;
    p[0] = ToByte((r * a + f[p[0]] * keep) * inv, dither);
    p[1] = ToByte((g * a + f[p[1]] * keep) * inv, dither);
    p[2] = ToByte((b * a + f[p[2]] * keep) * inv, dither);
    // Alpha is not dithered, so an even translucency stays even.
    p[3] = ToByte(outA);
}

// Turns a Paint into colours at pixel centres, a row at a time.
class Sampler {
public:
    // A solid paint returns early and leaves the table empty; the other kinds, noise included,
    // turn a position from 0 to 1 into a colour through Lookup.
    explicit Sampler(const Paint& paint) : paint_(paint), kind_(paint.kind()) {
        if (kind_ == Paint::Kind::Solid) {
            solid_ = paint.color();
            return;
        }
        lut_.resize(kGradientSteps);
        for (int i = 0; i < kGradientSteps; ++i)
            lut_[static_cast<size_t>(i)] =
                paint.gradient().Evaluate(static_cast<float>(i) / (kGradientSteps - 1));
        if (kind_ == Paint::Kind::Linear) {
            // Dividing by the squared length makes the dot product with axis_ run from 0 at the
            // start to 1 at the end. From (0,0) to (100,0) the axis is (0.01,0), and pixel 50,
            // with its centre at 50.5, gets 0.505. If both ends coincide the axis is zero and the
            // whole shape takes the first colour.
            const Vec2 d = paint.to() - paint.from();
            const float len2 = d.SqrLength();
            axis_ = len2 > 1e-12f ? d / len2 : Vec2{};
        } else if (kind_ == Paint::Kind::Radial) {
            invRadii_ = {1.0f / paint.radii().x, 1.0f / paint.radii().y};
        }
    }

    // The columns the coming rows lie within (noise is prepared for them once).
    void SetSpan(int x0, int count) {
        // An unchanged span keeps the prepared noise rows; a new one drops them, and Row builds
        // them again when it next needs them.
        if (x0 == spanX0_ && count == spanCount_) return;
        spanX0_ = x0;
        spanCount_ = count;
        rows_.reset();
    }
    bool solid() const { return kind_ == Paint::Kind::Solid; }
    Color solidColor() const { return solid_; }

    // Colours for pixels x0..x0+count-1 of row y.
    const Color* Row(int y, int x0, int count) {
        // The result points into this reused buffer, so it holds only until the next call of Row.
        row_.resize(static_cast<size_t>(count));
        const float cy = static_cast<float>(y) + 0.5f;
        switch (kind_) {
            case Paint::Kind::Solid:
                std::fill(row_.begin(), row_.end(), solid_);
                break;
            case Paint::Kind::Linear: {
                const Vec2 from = paint_.from();
                const float base =
                    (static_cast<float>(x0) + 0.5f - from.x) * axis_.x + (cy - from.y) * axis_.y;
                for (int i = 0; i < count; ++i)
                    row_[static_cast<size_t>(i)] = Lookup(base + i * axis_.x);
                break;
            }
            case Paint::Kind::Radial: {
                const Vec2 c = paint_.from();
                const float dy = (cy - c.y) * invRadii_.y;
                for (int i = 0; i < count; ++i) {
                    const float dx = (static_cast<float>(x0 + i) + 0.5f - c.x) * invRadii_.x;
                    row_[static_cast<size_t>(i)] = Lookup(std::sqrt(dx * dx + dy * dy));
                }
                break;
            }
            case Paint::Kind::Noise: {
                // Rows of one shape mostly share their span; keep the noise rows for it.
                const float inv = 1.0f / paint_.cellSize();
                // CompositeRow trims empty ends, so a request is usually narrower than the span
                // set beforehand. The prepared rows still serve it, with the offset x0 - spanX0_
                // below; the span is replaced only when the request sticks out of it.
                if (x0 < spanX0_ || x0 + count > spanX0_ + spanCount_) SetSpan(x0, count);
                if (!rows_)
                    rows_ = std::make_unique<ValueNoiseRows>(
                        paint_.noise(), (static_cast<float>(spanX0_) + 0.5f) * inv, inv, spanCount_,
                        paint_.octaves());
                const float* values = rows_->Row(cy * inv) + (x0 - spanX0_);
                for (int i = 0; i < count; ++i) row_[static_cast<size_t>(i)] = Lookup(values[i]);
                break;
            }
        }
        return row_.data();
    }

private:
    Color Lookup(float t) const {
        // Written as a negation so that a NaN position also takes the first colour instead of
        // becoming a wild index.
        if (!(t > 0.0f)) return lut_.front();
        if (t >= 1.0f) return lut_.back();
        return lut_[static_cast<size_t>(t * (kGradientSteps - 1) + 0.5f)];
    }

    // Held by reference: the paint must outlive the sampler.
    const Paint& paint_;
    Paint::Kind kind_;
    Color solid_{};
    std::vector<Color> lut_;
    Vec2 axis_{};
    Vec2 invRadii_{1, 1};
    std::vector<Color> row_;
    std::unique_ptr<ValueNoiseRows> rows_;
    int spanX0_ = 0;
    int spanCount_ = 0;
};

// Blends the paint over pixels [x0, x0+count) of row y with per-pixel coverage.
void CompositeRow(Image& image, Sampler& sampler, int y, int x0, int count, const float* coverage,
                  float opacity) {
    // Skip the empty ends of the row before asking the sampler for colours.
    int first = 0, last = count;
    while (first < last && coverage[first] <= 0.0f) ++first;
    while (last > first && coverage[last - 1] <= 0.0f) --last;
    if (first >= last) return;
    // No bounds check here: y and the columns must already lie inside the image, which callers
    // ensure by taking them from BoundsOf.
    uint8_t* row = image.data() + (size_t(y) * image.width() + x0) * 4;
    if (sampler.solid()) {
        const Color c = sampler.solidColor();
        const float a = c.a * opacity;
        // Converted once per row, since the inside of a solid shape is mostly plain copies of
        // these four bytes.
        const uint8_t opaque[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
        for (int i = first; i < last; ++i) {
            const float cov = coverage[i];
            if (cov <= 0.0f) continue;
            uint8_t* p = row + size_t(i) * 4;
            if (cov >= 1.0f && a >= 1.0f) {
                p[0] = opaque[0];
                p[1] = opaque[1];
                p[2] = opaque[2];
                p[3] = 255;
            } else {
                Blend(p, c.r, c.g, c.b, a * cov, 0.0f);
            }
        }
        return;
    }
    // Shifted back by first so that colors[i] and coverage[i] mean the same pixel; entries before
    // first must not be read.
    const Color* colors = sampler.Row(y, x0 + first, last - first) - first;
    for (int i = first; i < last; ++i) {
        const float cov = coverage[i];
        if (cov <= 0.0f) continue;
        const Color& c = colors[i];
        // The dither pattern is tied to image coordinates, not to the shape, so it runs on
        // unbroken across neighbouring shapes.
        Blend(row + size_t(i) * 4, c.r, c.g, c.b, c.a * cov * opacity, Dither(x0 + i, y));
    }
}

// Fraction of pixel [i, i+1] inside [lo, hi].
inline float SpanCoverage(int i, float lo, float hi) {
    // For a span from 3.25 to 10, pixel 3 gets 0.75 and pixel 4 gets 1; a span from 3.2 to 3.6
    // gives pixel 3 just 0.4. Without overlap the result is 0, never negative.
    const float a = std::max(static_cast<float>(i), lo);
    const float b = std::min(static_cast<float>(i + 1), hi);
    return b > a ? b - a : 0.0f;
}

// Projects p onto the line and clamps to the ends, which gives strokes their round caps. Pass 0 as
// invLength2 for a segment without length: t is then 0 and the result is the distance to point a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 ab, float invLength2) {
    const Vec2 ap = p - a;
    const float t = std::clamp(Vec2::Dot(ap, ab) * invLength2, 0.0f, 1.0f);
    return (ap - ab * t).Length();
}

// Chords cut a little area off a curve; placing the points this much further out gives the
// polygon the curve's exact area.
float ChordCompensation(float stepRadians) {
    // A polygon triangle covers R*R*sin(step)/2 and the circle's wedge r*r*step/2, hence R/r =
    // sqrt(step/sin(step)). With 8 segments the step is 0.785, its sine 0.707 and the factor about
    // 1.054.
    const float s = std::sin(stepRadians);
    return s > 1e-6f ? std::sqrt(stepRadians / s) : 1.0f;
}

// An arc whose end points stay exactly on the curve (they meet straight edges there) and whose
// inner points sit a little further out, so the polygon keeps the arc's exact area.
void AppendArc(std::vector<Vec2>& out, Vec2 center, float radius, float startDegrees,
               float endDegrees, int segments) {
    const float total = (endDegrees - startDegrees) * kDeg2Rad;
    const float s = std::sin(total / static_cast<float>(segments));
    float inner = 1.0f;
    // A single segment has no inner point to move, and a vanishing sine would divide by zero; in
    // both cases the factor stays 1. For a quarter circle in two segments, total is 1.571 and s is
    // 0.707, so the middle point is placed at 1.571 / 1.414 = 1.11 times the radius.
    if (segments >= 2 && s > 1e-6f) {
        // Wedge area: two end triangles r*(k r) s/2, the rest (k r)^2 s/2; solve for k.
        const float m = static_cast<float>(segments - 2);
        inner = m > 0.0f
                    ? (-2.0f * s + std::sqrt(4.0f * s * s + 4.0f * m * s * total)) / (2.0f * m * s)
                    : total / (2.0f * s);
    }
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            Lerp(startDegrees, endDegrees, static_cast<float>(i) / static_cast<float>(segments)) *
            kDeg2Rad;
        const float r = (i == 0 || i == segments) ? radius : radius * inner;
        out.push_back({center.x + std::cos(angle) * r, center.y + std::sin(angle) * r});
    }
}

}  // namespace

ImagePainter::ImagePainter(Image& target) : target_(target) {
    ClearClip();
}

// The old clip is cleared first because BoundsOf cuts its result to the current one; otherwise a
// clip could only ever shrink. The rectangle is widened to whole pixels: x = 1.5 with width 2 lets
// columns 1, 2 and 3 through, without soft edges.
void ImagePainter::SetClip(Rect clip) {
    ClearClip();
    if (!std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.width) ||
        !std::isfinite(clip.height)) {
        clip_ = {};
        return;
    }
    const Box box = BoundsOf(clip.x, clip.y, clip.x + clip.width, clip.y + clip.height);
    clip_ = box;
}

void ImagePainter::ClearClip() {
    clip_ = {0, 0, target_.width(), target_.height()};
}

// The box is half open: 2.3 to 5.1 becomes x0 = 2 and x1 = 6, meaning pixels 2 to 5. A shape
// outside the clip can come out with its ends crossed, so callers test empty() before using the
// box. Clamping comes before the cast to int, which is undefined for values that do not fit.
ImagePainter::Box ImagePainter::BoundsOf(float minX, float minY, float maxX, float maxY) const {
    // Pixels touched by the real box [minX, maxX] x [minY, maxY], within the clip.
    const auto floorClamp = [](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
    };
    const auto ceilClamp = [](float v) {
        return static_cast<int>(std::ceil(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
    };
    Box b{floorClamp(minX), floorClamp(minY), ceilClamp(maxX), ceilClamp(maxY)};
    b.x0 = std::max(b.x0, clip_.x0);
    b.y0 = std::max(b.y0, clip_.y0);
    b.x1 = std::min(b.x1, clip_.x1);
    b.y1 = std::min(b.y1, clip_.y1);
    return b;
}

// Picks the longest chord that stays within 0.05 pixel of the curve. Its middle lies r * (1 -
// cos(step / 2)) inside the circle, and solving that for the step gives the acos. Radius 10 gives
// a step of about 0.2 and so 32 segments. Tiny or non-finite radii get 8, and 4096 is the upper
// limit.
int ImagePainter::CircleSegments(float radius) {
    radius = std::fabs(radius);
    if (!std::isfinite(radius) || radius < 0.5f) return 8;
    const float tolerance = 0.05f;
    if (radius <= tolerance) return 8;
    const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - tolerance / radius));
    const int n = static_cast<int>(std::ceil(2.0f * kPi / std::max(step, 1e-4f)));
    return std::clamp(n, 8, 4096);
}

// Replaces the pixels, alpha included, rather than blending, and pays no heed to the clip. Fill
// touches the image, so no Touch is needed here.
void ImagePainter::Clear(Color color) {
    target_.Fill(color);
}

// ---- masks -----------------------------------------------------------------------------------

void ImagePainter::BeginMask(const Box& box) {
    // Wipes what the previous shape left, so one mask serves one shape at a time. Accumulator rows
    // are two columns wider than the mask because AccumulateEdge also writes to the pixel after an
    // edge: in a mask 10 wide, an edge at x = 10 writes to columns 10 and 11.
    mask_ = box;
    const size_t w = static_cast<size_t>(std::max(0, box.width()));
    const size_t h = static_cast<size_t>(std::max(0, box.height()));
    coverage_.assign(w * h, 0.0f);
    accumulator_.assign((w + 2) * h, 0.0f);
}

void ImagePainter::CompositeMask(const Paint& paint) {
    if (mask_.empty()) return;
    Sampler sampler(paint);
    const int w = mask_.width();
    sampler.SetSpan(mask_.x0, w);
    for (int y = mask_.y0; y < mask_.y1; ++y)
        CompositeRow(target_, sampler, y, mask_.x0, w, &coverage_[size_t(y - mask_.y0) * w], 1.0f);
    target_.Touch();
}

void ImagePainter::AddEdge(Vec2 a, Vec2 b) {
    // Into mask space, split where the edge leaves the mask sideways: parts to the left still
    // count for the whole row (they become a vertical edge at x = 0), parts to the right count
    // for nothing visible.
    const float w = static_cast<float>(mask_.width());
    a = {a.x - static_cast<float>(mask_.x0), a.y - static_cast<float>(mask_.y0)};
    b = {b.x - static_cast<float>(mask_.x0), b.y - static_cast<float>(mask_.y0)};
    // A horizontal edge crosses no row and so adds no winding.
    if (a.y == b.y) return;
    // Room for the start, at most two crossings and the end.
    float cuts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int n = 1;
    const float dx = b.x - a.x;
    if (dx != 0.0f) {
        // Clamping an uncut edge would change its slope. With a mask 10 wide, an edge from x = -5
        // to 15 is cut at 0.25 and 0.75: a vertical piece at 0, the true slope across the mask and
        // a vertical piece at 10.
        for (float edge : {0.0f, w}) {
            const float t = (edge - a.x) / dx;
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
        // For an edge running right to left the crossing with x = 0 comes later than the one with
        // the right side, so the two are put in order.
        if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    }
    cuts[n++] = 1.0f;
    for (int i = 0; i + 1 < n; ++i) {
        const Vec2 p = Vec2::Lerp(a, b, cuts[i]);
        const Vec2 q = Vec2::Lerp(a, b, cuts[i + 1]);
        AccumulateEdge(std::clamp(p.x, 0.0f, w), p.y, std::clamp(q.x, 0.0f, w), q.y);
    }
}

void ImagePainter::AccumulateEdge(float x0, float y0, float x1, float y1) {
    // Signed area accumulation: each edge adds, per row it crosses, the part of every pixel
    // that lies to its right; a running sum along the row then gives the winding coverage.
    if (y0 == y1) return;
    // Edges are handled top to bottom; dir remembers the original direction. Opposite edges of a
    // shape thus have opposite signs, and the running sum returns to zero behind the shape.
    float dir = 1.0f;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0f;
    }
    const int h = mask_.height();
    const float fh = static_cast<float>(h);
    if (y1 <= 0.0f || y0 >= fh) return;
    const int stride = mask_.width() + 2;
    const float maxX = static_cast<float>(mask_.width());
    const float dxdy = (x1 - x0) / (y1 - y0);
    const int rowStart = std::max(0, static_cast<int>(std::floor(y0)));
    const int rowEnd = std::min(h, static_cast<int>(std::ceil(y1)));
    for (int row = rowStart; row < rowEnd; ++row) {
        const float ya = std::max(y0, static_cast<float>(row));
        const float yb = std::min(y1, static_cast<float>(row + 1));
        const float dy = yb - ya;
        if (dy <= 0.0f) continue;
        // Clamped again because rounding in the slope could push x slightly past the mask and the
        // index past the row.
        const float xa = std::clamp(x0 + (ya - y0) * dxdy, 0.0f, maxX);
        const float xb = std::clamp(x0 + (yb - y0) * dxdy, 0.0f, maxX);
        const float d = dy * dir;
        float* acc = &accumulator_[size_t(row) * stride];
        const float xl = std::min(xa, xb), xr = std::max(xa, xb);
        const int c0 = static_cast<int>(xl);
        // An edge ending exactly on a pixel border belongs to the pixel on its left: xl = 2.5 and
        // xr = 4 give columns 2 and 3. The max is for a vertical edge on a border, where ceil - 1
        // would fall below c0.
        const int c1 = std::max(c0, static_cast<int>(std::ceil(xr)) - 1);
        if (c1 == c0) {
            // A full-height edge at x = 2.25 adds 0.75 to column 2 and 0.25 to column 3, so the
            // running sum reads 0.75 in the cut pixel and 1 from there on.
            const float xm = 0.5f * (xl + xr) - static_cast<float>(c0);
            acc[c0] += d * (1.0f - xm);
            acc[c0 + 1] += d * xm;
            continue;
        }
        // Across several pixels: the coverage right of the edge ramps up from xl to xr.
        const float width = xr - xl;
        const float invWidth = 1.0f / width;
        const auto ramp = [&](float t) {  // integral of the ramp from -inf to t
            if (t <= xl) return 0.0f;
            if (t >= xr) return 0.5f * width + (t - xr);
            const float u = t - xl;
            return 0.5f * u * u * invWidth;
        };
        // Differences are stored, not coverages, because ResolveCoverage sums along the row. From
        // xl = 0.5 to xr = 2.5 over a full row the pixels are covered 0.0625, 0.5 and 0.9375, so
        // 0.0625, 0.4375 and 0.4375 are added, and the final 0.0625 after the loop brings the sum
        // to 1.
        float previous = 0.0f;
        float left = ramp(static_cast<float>(c0));
        for (int c = c0; c <= c1; ++c) {
            const float right = ramp(static_cast<float>(c + 1));
            const float covered = right - left;
            acc[c] += d * (covered - previous);
            previous = covered;
            left = right;
        }
        acc[c1 + 1] += d * (1.0f - previous);
    }
}

// Call this once after the last edge, since a partial sum means nothing. The absolute value makes
// the outline's direction irrelevant. Where two outlines of the same direction overlap, the sum is
// 2: NonZero caps it to 1, while the other rule folds it back to 0, a hole, and folds 1.5 to 0.5.
void ImagePainter::ResolveCoverage(FillRule rule) {
    const int w = mask_.width();
    const int stride = w + 2;
    for (int row = 0; row < mask_.height(); ++row) {
        const float* acc = &accumulator_[size_t(row) * stride];
        float* out = &coverage_[size_t(row) * w];
        float sum = 0.0f;
        if (rule == FillRule::NonZero) {
            for (int x = 0; x < w; ++x) {
                sum += acc[x];
                out[x] = std::min(1.0f, std::fabs(sum));
            }
        } else {
            for (int x = 0; x < w; ++x) {
                sum += acc[x];
                const float v = std::fmod(std::fabs(sum), 2.0f);
                out[x] = v > 1.0f ? 2.0f - v : v;
            }
        }
        // Rounding leaves specks of coverage far from any edge.
        for (int x = 0; x < w; ++x)
            if (out[x] < 1.0f / 512.0f) out[x] = 0.0f;
    }
}

// The modulo joins the last point to the first, so outlines need not repeat their starting point.
void ImagePainter::RasterizeEdges(std::span<const Vec2> outline) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) AddEdge(Limit(outline[i]), Limit(outline[(i + 1) % n]));
}

// Two passes: the first checks the points and finds the bounds, the second adds the edges.
// Outlines share one mask, so holes and overlaps are settled together and a translucent paint is
// laid down once. Those with fewer than 3 points enclose nothing and are skipped in both passes,
// but one bad point in another cancels the whole path.
void ImagePainter::FillOutlines(std::span<const std::vector<Vec2>> outlines, const Paint& paint,
                                FillRule rule) {
    float minX = kCoordinateLimit, minY = kCoordinateLimit;
    float maxX = -kCoordinateLimit, maxY = -kCoordinateLimit;
    bool any = false;
    for (const auto& outline : outlines) {
        if (outline.size() < 3) continue;
        for (const Vec2& p : outline) {
            if (!Finite(p)) return;  // a broken outline draws nothing rather than garbage
            const Vec2 q = Limit(p);
            minX = std::min(minX, q.x);
            minY = std::min(minY, q.y);
            maxX = std::max(maxX, q.x);
            maxY = std::max(maxY, q.y);
            any = true;
        }
    }
    if (!any) return;
    const Box box = BoundsOf(minX, minY, maxX, maxY);
    if (box.empty()) return;
    BeginMask(box);
    for (const auto& outline : outlines)
        if (outline.size() >= 3) RasterizeEdges(outline);
    ResolveCoverage(rule);
    CompositeMask(paint);
}

// ---- fills -------------------------------------------------------------------------------------

void ImagePainter::FillRect(Rect r, const Paint& paint) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return;
    // A negative size means the rectangle extends left or up from its corner; it is turned round
    // so that x0 <= x1 and y0 <= y1.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Box box = BoundsOf(x0, y0, x1, y1);
    if (box.empty()) return;
    // Exact coverage is the product of the row's and the column's overlap.
    std::vector<float> columns(static_cast<size_t>(box.width()));
    // From x = 1.5 with width 2, columns 1, 2 and 3 get 0.5, 1 and 0.5. These serve each row; only
    // partly covered top and bottom rows need a scaled copy.
    for (int x = box.x0; x < box.x1; ++x) columns[size_t(x - box.x0)] = SpanCoverage(x, x0, x1);
    std::vector<float> row(columns.size());
    Sampler sampler(paint);
    sampler.SetSpan(box.x0, box.width());
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = SpanCoverage(y, y0, y1);
        if (cy <= 0.0f) continue;
        if (cy >= 1.0f) {
            CompositeRow(target_, sampler, y, box.x0, box.width(), columns.data(), 1.0f);
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i) row[i] = columns[i] * cy;
        CompositeRow(target_, sampler, y, box.x0, box.width(), row.data(), 1.0f);
    }
    target_.Touch();
}

void ImagePainter::FillRoundedRect(Rect r, float radius, const Paint& paint) {
    if (!std::isfinite(radius)) radius = 0.0f;
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    // The sizes must be made positive first, or the upper bound could fall below the lower one. A
    // radius that is too large stops at half the shorter side, which gives a pill or a circle.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    if (radius < 0.05f) {
        FillRect(r, paint);
        return;
    }
    // At least two segments per corner, so each arc has an inner point that AppendArc can move out
    // to keep the area.
    const int quarter = std::max(2, CircleSegments(radius) / 4);
    std::vector<Vec2> outline;
    outline.reserve(static_cast<size_t>(quarter + 1) * 4);
    const float left = r.x + radius, right = r.x + r.width - radius;
    const float top = r.y + radius, bottom = r.y + r.height - radius;
    // y runs down: angles grow clockwise on screen.
    AppendArc(outline, {right, bottom}, radius, 0, 90, quarter);
    AppendArc(outline, {left, bottom}, radius, 90, 180, quarter);
    AppendArc(outline, {left, top}, radius, 180, 270, quarter);
    AppendArc(outline, {right, top}, radius, 270, 360, quarter);
    FillPolygon(outline, paint);
}

void ImagePainter::FillCircle(Vec2 center, float radius, const Paint& paint) {
    FillEllipse(center, {radius, radius}, 0.0f, paint);
}

void ImagePainter::FillEllipse(Vec2 center, Vec2 radii, float rotationDegrees, const Paint& paint) {
    if (!Finite(center) || !Finite(radii) || !std::isfinite(rotationDegrees)) return;
    radii = {std::fabs(radii.x), std::fabs(radii.y)};
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    // The larger radius decides the segment count, so the flatter curve of a stretched ellipse
    // stays smooth too.
    const int segments = CircleSegments(std::max(radii.x, radii.y));
    // Scaling both radii by the same factor restores the area for an ellipse as well, since it is
    // a stretched circle.
    radii *= ChordCompensation(2.0f * kPi / static_cast<float>(segments));
    const float rot = rotationDegrees * kDeg2Rad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    std::vector<Vec2> outline(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float ex = std::cos(a) * radii.x, ey = std::sin(a) * radii.y;
        outline[size_t(i)] = {center.x + ex * cs - ey * sn, center.y + ex * sn + ey * cs};
    }
    FillPolygon(outline, paint);
}

void ImagePainter::FillPolygon(std::span<const Vec2> outline, const Paint& paint, FillRule rule) {
    if (outline.size() < 3) return;
    // FillOutlines takes a list of vectors, so the single outline is copied into one.
    const std::vector<Vec2> copy(outline.begin(), outline.end());
    FillOutlines(std::span<const std::vector<Vec2>>(&copy, 1), paint, rule);
}

void ImagePainter::FillPath(std::span<const std::vector<Vec2>> outlines, const Paint& paint,
                            FillRule rule) {
    FillOutlines(outlines, paint, rule);
}

// ---- strokes -----------------------------------------------------------------------------------

void ImagePainter::StrokeLine(Vec2 from, Vec2 to, float width, const Paint& paint) {
    const Vec2 points[2] = {from, to};
    StrokePolyline(points, width, paint, false);
}

void ImagePainter::StrokePolyline(std::span<const Vec2> points, float width, const Paint& paint,
                                  bool closed) {
    if (points.empty() || !std::isfinite(width) || width <= 0.0f) return;
    for (const Vec2& p : points)
        if (!Finite(p)) return;
    // Lines thinner than a pixel are drawn one pixel wide and fainter: the same ink, no gaps.
    const float opacity = std::min(1.0f, width);
    const float half = std::max(0.5f, 0.5f * width);
    // Coverage reaches zero at half + 0.5, so one extra pixel leaves room for the soft edge.
    const float reach = half + 1.0f;
    float minX = kCoordinateLimit, minY = kCoordinateLimit;
    float maxX = -kCoordinateLimit, maxY = -kCoordinateLimit;
    for (const Vec2& raw : points) {
        const Vec2 p = Limit(raw);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const Box box = BoundsOf(minX - reach, minY - reach, maxX + reach, maxY + reach);
    if (box.empty()) return;
    BeginMask(box);
    const int w = box.width();
    const size_t n = points.size();
    // A single point becomes a segment to itself and draws a round dot. Closing needs more than
    // two points; with two, the way back would only retrace the same segment.
    const size_t segments = n == 1 ? 1 : (closed && n > 2 ? n : n - 1);
    for (size_t s = 0; s < segments; ++s) {
        const Vec2 a = Limit(points[s]);
        const Vec2 b = Limit(points[(s + 1) % n]);
        const Vec2 ab = b - a;
        const float len2 = ab.SqrLength();
        const float invLen2 = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
        const Box seg = BoundsOf(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                                 std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach);
        for (int y = std::max(seg.y0, box.y0); y < std::min(seg.y1, box.y1); ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            // Only the part of the row near the segment: where its y is within reach.
            float t0 = 0.0f, t1 = 1.0f;
            // For a line from (0,0) to (100,100) with reach 2, row 50 has its centre at 50.5, so t
            // runs from 0.485 to 0.525 and just columns 46 to 54 are measured. A nearly horizontal
            // segment keeps the full range, avoiding a division by almost zero.
            if (std::fabs(ab.y) > 1e-6f) {
                const float ta = (cy - reach - a.y) / ab.y, tb = (cy + reach - a.y) / ab.y;
                t0 = std::clamp(std::min(ta, tb), 0.0f, 1.0f);
                t1 = std::clamp(std::max(ta, tb), 0.0f, 1.0f);
            }
            const float xs = a.x + ab.x * t0, xe = a.x + ab.x * t1;
            const int xLo =
                std::max(box.x0, static_cast<int>(std::floor(std::min(xs, xe) - reach)));
            const int xHi = std::min(box.x1, static_cast<int>(std::ceil(std::max(xs, xe) + reach)));
            float* out = &coverage_[size_t(y - box.y0) * w];
            for (int x = xLo; x < xHi; ++x) {
                const float d =
                    DistanceToSegment({static_cast<float>(x) + 0.5f, cy}, a, ab, invLen2);
                // The edge is one pixel soft, centred on the outline. With width 4, half is 2: a
                // distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
                const float cov = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
                float& slot = out[x - box.x0];
                // Keeps the larger value instead of adding, so joints and crossings do not get
                // darker where segments overlap.
                if (cov > slot) slot = cov;
            }
        }
    }
    // The fading waits until the segments are merged, so that it applies once per pixel.
    if (opacity < 1.0f)
        for (float& c : coverage_) c *= opacity;
    CompositeMask(paint);
}

// Measures each pixel's distance to the ring instead of building an outline. A pixel is visited
// once, so the thin-line opacity can be applied at once, unlike in StrokePolyline. Radius 0 draws
// a dot. The empty middle is scanned too, so the cost grows with the square of the radius.
void ImagePainter::StrokeCircle(Vec2 center, float radius, float width, const Paint& paint) {
    if (!Finite(center) || !std::isfinite(radius) || !std::isfinite(width) || width <= 0.0f) return;
    radius = std::fabs(radius);
    const float opacity = std::min(1.0f, width);
    const float half = std::max(0.5f, 0.5f * width);
    const float reach = radius + half + 1.0f;
    const Box box =
        BoundsOf(center.x - reach, center.y - reach, center.x + reach, center.y + reach);
    if (box.empty()) return;
    BeginMask(box);
    const int w = box.width();
    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        float* out = &coverage_[size_t(y - box.y0) * w];
        for (int x = box.x0; x < box.x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - center.x;
            const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - radius);
            out[x - box.x0] = std::clamp(half + 0.5f - d, 0.0f, 1.0f) * opacity;
        }
    }
    CompositeMask(paint);
}

// ---- images and grain --------------------------------------------------------------------------

void ImagePainter::DrawImage(const Image& src, Rect dest, Color tint) {
    if (src.width() <= 0 || src.height() <= 0 || !std::isfinite(dest.x) || !std::isfinite(dest.y) ||
        !std::isfinite(dest.width) || !std::isfinite(dest.height) || dest.width <= 0.0f ||
        dest.height <= 0.0f)
        return;
    const Box box = BoundsOf(dest.x, dest.y, dest.x + dest.width, dest.y + dest.height);
    if (box.empty()) return;
    // Source pixels per target pixel; below 1 the picture is being enlarged.
    const float sx = static_cast<float>(src.width()) / dest.width;
    const float sy = static_cast<float>(src.height()) / dest.height;
    const auto& f = ByteToFloat();
    const uint8_t* pixels = src.data();
    const int sw = src.width(), sh = src.height();
    // Repeats the border texels, because sampling near an edge asks for columns and rows just
    // outside the source.
    const auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        return pixels + (size_t(y) * sw + x) * 4;
    };
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = SpanCoverage(y, dest.y, dest.y + dest.height);
        // Maps pixel centre to pixel centre. Stretching 2 source rows to 4 puts row 0 at 0.5 * 0.5
        // - 0.5 = -0.25: floor gives -1, where a plain cast would give 0, and texel clamps that to
        // row 0.
        const float v = (static_cast<float>(y) + 0.5f - dest.y) * sy - 0.5f;
        const int v0 = static_cast<int>(std::floor(v));
        const float fv = v - static_cast<float>(v0);
        uint8_t* row = target_.data() + size_t(y) * target_.width() * 4;
        for (int x = box.x0; x < box.x1; ++x) {
            const float cov = cy * SpanCoverage(x, dest.x, dest.x + dest.width);
            if (cov <= 0.0f) continue;
            const float u = (static_cast<float>(x) + 0.5f - dest.x) * sx - 0.5f;
            const int u0 = static_cast<int>(std::floor(u));
            const float fu = u - static_cast<float>(u0);
            // Bilinear in premultiplied colour, so transparent texels do not darken edges.
            const uint8_t* t[4] = {texel(u0, v0), texel(u0 + 1, v0), texel(u0, v0 + 1),
                                   texel(u0 + 1, v0 + 1)};
            const float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                const float ta = f[t[k][3]] * w[k];
                r += f[t[k][0]] * ta;
                g += f[t[k][1]] * ta;
                b += f[t[k][2]] * ta;
                a += ta;
            }
            // Nothing to draw, and dividing by a below would fail.
            if (a <= 0.0f) continue;
            // Dividing by a undoes the premultiplying, since Blend expects a straight colour.
            Blend(row + size_t(x) * 4, r / a * tint.r, g / a * tint.g, b / a * tint.b,
                  a * tint.a * cov, 0.0f);
        }
    }
    target_.Touch();
}

void ImagePainter::ApplyNoise(const ValueNoise& noise, float cellSize, float strength,
                              int octaves) {
    // Covers the whole image, but the clip still applies through BoundsOf.
    ApplyNoise({0, 0, float(target_.width()), float(target_.height())}, noise, cellSize, strength,
               octaves);
}

void ImagePainter::ApplyNoise(Rect area, const ValueNoise& noise, float cellSize, float strength,
                              int octaves) {
    if (!std::isfinite(cellSize) || cellSize <= 0.0f || !std::isfinite(strength)) return;
    // Together with noise between 0 and 1 this keeps the factor below within 0 to 2, so no colour
    // turns negative.
    strength = std::clamp(strength, 0.0f, 1.0f);
    const Box box = BoundsOf(area.x, area.y, area.x + area.width, area.y + area.height);
    if (box.empty()) return;
    const float inv = 1.0f / cellSize;
    const auto& f = ByteToFloat();
    // Noise positions are counted from the image's corner, not the area's, so grain applied to
    // adjoining areas with the same settings meets without a seam.
    ValueNoiseRows rows(noise, (static_cast<float>(box.x0) + 0.5f) * inv, inv, box.width(),
                        octaves);
    for (int y = box.y0; y < box.y1; ++y) {
        const float* values = rows.Row((static_cast<float>(y) + 0.5f) * inv);
        uint8_t* row = target_.data() + (size_t(y) * target_.width() + box.x0) * 4;
        for (int i = 0; i < box.width(); ++i) {
            uint8_t* p = row + size_t(i) * 4;
            // A fully transparent pixel has no visible colour to vary.
            if (p[3] == 0) continue;
            // Noise of 0.5 leaves the colour as it is; at strength 0.2, noise 0 darkens to 0.8
            // times and noise 1 brightens to 1.2 times. Alpha is not changed, so shapes keep their
            // edges.
            const float factor = 1.0f + (2.0f * values[i] - 1.0f) * strength;
            const float d = Dither(box.x0 + i, y);
            p[0] = ToByte(f[p[0]] * factor, d);
            p[1] = ToByte(f[p[1]] * factor, d);
            p[2] = ToByte(f[p[2]] * factor, d);
        }
    }
    target_.Touch();
}

}  // namespace engine
