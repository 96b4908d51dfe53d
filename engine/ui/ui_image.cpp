/*
 * Turns a sprite or flat colour into textured quads or a triangle fan. Draw drops empty rectangles
 * and invisible colours, then picks the path for the image's type; simple, sliced and straight
 * fills end in DrawSimple, while a partial radial fill builds its own vertices. Geometry stays in
 * the rectangle's local space, y up and pivot at the origin, until vertices pass through
 * layout.toScreen. Texture v runs down instead, so a uv rectangle's y is its top edge.
 */
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/render_context.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// Corners run bottom-left, bottom-right, top-right, top-left, each transformed on its own so that
// a rotated layout gives a tilted quad.
void QuadCorners(const RectLayout& layout, const Rect& r, Vec2 out[4]) {
    out[0] = layout.toScreen.Apply({r.x, r.y});
    out[1] = layout.toScreen.Apply({r.x + r.width, r.y});
    out[2] = layout.toScreen.Apply({r.x + r.width, r.y + r.height});
    out[3] = layout.toScreen.Apply({r.x, r.y + r.height});
}

// Clockwise (or counter-clockwise) angle from a to b in [0, 2pi).
float SweepAngle(Vec2 a, Vec2 b, bool clockwise) {
    // With y up, cross is positive when b lies counter-clockwise of a. From (0, -1) to (-1, -1),
    // clockwise gives atan2(1, 1) = pi/4; counter-clockwise gives -pi/4, wrapped to 7pi/4.
    const float cross = a.x * b.y - a.y * b.x;
    float angle = std::atan2(clockwise ? -cross : cross, Vec2::Dot(a, b));
    if (angle < 0) angle += 2.0f * kPi;
    return angle;
}

Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Unity's canvas reference: a sprite of this many pixels per unit is one pixel per canvas unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

}  // namespace

float UiImage::pixelsPerUnit() const {
    // 200 pixels per unit with multiplier 1 gives 2, so a 20 pixel border takes 10 canvas units.
    // Zero, negative or non-finite results become 1 because callers divide by this.
    const float ppu = sprite.pixelsPerUnit / kReferencePixelsPerUnit * pixelsPerUnitMultiplier;
    return std::isfinite(ppu) && ppu > 0 ? ppu : 1.0f;
}

void UiImage::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite.valid()) return;
    const float ppu = pixelsPerUnit();
    rt->sizeDelta = {sprite.rect.width / ppu, sprite.rect.height / ppu};
    // With stretched anchors, sizeDelta adds to the anchor span; keep the native size there too.
    if (rt->anchorMin != rt->anchorMax) rt->anchorMax = rt->anchorMin;
}

Rect UiImage::AspectFitted(const Rect& rect) const {
    if (!preserveAspect || !sprite.valid() || rect.width <= 0 || rect.height <= 0) return rect;
    const float textureRatio = sprite.rect.width / sprite.rect.height;
    const float rectRatio = rect.width / rect.height;
    // Shrink along the long side, about the pivot, as Unity does.
    const float pivotX = -rect.x / rect.width;
    const float pivotY = -rect.y / rect.height;
    Rect out = rect;
    // The pivot is the local origin, so -x / width is how far across it lies. A square sprite in a
    // 200 by 100 rectangle at x = -100 has pivotX 0.5: width becomes 100 and x becomes -50.
    if (rectRatio > textureRatio) {
        out.width = rect.height * textureRatio;
        out.x += (rect.width - out.width) * pivotX;
    } else {
        out.height = rect.width / textureRatio;
        out.y += (rect.height - out.height) * pivotY;
    }
    return out;
}

void UiImage::Draw(const UiDrawArgs& args) {
    const Rect& rect = args.layout.rect;
    // The negated test rejects a NaN size too.
    if (!(rect.width > 0) || !(rect.height > 0)) return;
    const Color c = DrawColor(color, args.alpha);
    if (c.a <= 0.0f) return;
    switch (type) {
        case ImageType::Simple:
            DrawSimple(args, AspectFitted(rect), UvRect(), c);
            break;
        case ImageType::Sliced:
            DrawSliced(args, c);
            break;
        case ImageType::Filled:
            DrawFilled(args, c);
            break;
    }
}

void UiImage::DrawSimple(const UiDrawArgs& args, Rect rect, Rect uv, Color c) const {
    if (!(rect.width > 0) || !(rect.height > 0)) return;
    Vec2 corners[4];
    QuadCorners(args.layout, rect, corners);
    args.context.DrawQuad(Texture(), corners, uv, c);
}

void UiImage::DrawSliced(const UiDrawArgs& args, Color c) const {
    const Rect& r = args.layout.rect;
    if (!sprite.valid()) {
        DrawSimple(args, r, UvRect(), c);
        return;
    }
    const Rect uvRect = UvRect();
    const float ppu = pixelsPerUnit();
    float left = std::max(border.left, 0.0f) / ppu, right = std::max(border.right, 0.0f) / ppu;
    float bottom = std::max(border.bottom, 0.0f) / ppu, top = std::max(border.top, 0.0f) / ppu;
    // A rectangle smaller than its borders shrinks them in proportion instead of overlapping.
    if (left + right > r.width) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5: they become 15 and 5, and the middle
        // column is empty.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float texW = static_cast<float>(sprite.texture->width());
    const float texH = static_cast<float>(sprite.texture->height());
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
    const float vTop = uvRect.y, vBottom = uvRect.y + uvRect.height;  // v runs down the image
    // Cuts are fractions of the whole texture, hence its size as divisor. They ignore the
    // shrinking above, so a cramped border is squeezed, not cropped.
    const float us[4] = {u0, u0 + border.left / texW, u1 - border.right / texW, u1};
    const float vs[4] = {vBottom, vBottom - border.bottom / texH, vTop + border.top / texH, vTop};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Row j counts upwards while vs falls, so the cell's top edge, vs[j + 1], becomes
            // uv.y.
            const Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            DrawSimple(args, cell, uv, c);
        }
    }
}

void UiImage::DrawFilled(const UiDrawArgs& args, Color c) const {
    const float amount = std::isfinite(fillAmount) ? Clamp01(fillAmount) : 0.0f;
    if (amount <= 0.0f) return;
    Rect rect = AspectFitted(args.layout.rect);
    Rect uv = UvRect();
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Rectangle and uv are cut alike, so the picture is uncovered, not squashed. From the
            // right at 0.25, a 100 wide rectangle at x = 0 moves to 75 before its width drops to
            // 25.
            if (fillOrigin == 1) {
                rect.x += rect.width * (1 - amount);
                uv.x += uv.width * (1 - amount);
            }
            rect.width *= amount;
            uv.width *= amount;
            break;
        case FillMethod::Vertical:
            // From the top, the rectangle moves up and uv.y already fits; from the bottom, the
            // rectangle stays and uv.y moves down to the image's lower part.
            if (fillOrigin == 1) {
                rect.y += rect.height * (1 - amount);
            } else {
                uv.y += uv.height * (1 - amount);
            }
            rect.height *= amount;
            uv.height *= amount;
            break;
        case FillMethod::Radial360:
            if (amount < 1.0f) {
                DrawRadial(args, rect, c, amount);
                return;
            }
            break;
    }
    DrawSimple(args, rect, uv, c);
}

void UiImage::DrawRadial(const UiDrawArgs& args, Rect rect, Color c, float amount) const {
    const Rect uvRect = UvRect();
    const Vec2 center = rect.Center();
    const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    static constexpr Vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const Vec2 start = kStarts[std::clamp(fillOrigin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;

    // The fan's rim: where the sweep starts and ends, and every corner passed on the way.
    std::vector<float> angles{0.0f, sweep};
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                              Vec2{-half.x, half.y}}) {
        const float a = SweepAngle(start, corner, fillClockwise);
        // Without the corners the rim would cut straight across them. A square swept clockwise
        // from the bottom by half has corners at pi/4 and 3pi/4 inside the sweep of pi, so the rim
        // has four points and the fan three triangles.
        if (a > 0.0f && a < sweep) angles.push_back(a);
    }
    // Corners were tested in a fixed order; the fan needs its rim in sweep order.
    std::sort(angles.begin(), angles.end());

    // Texture coordinates follow the position in the full rectangle, so the picture stays put as
    // the sweep grows.
    auto vertexAt = [&](Vec2 local) {
        const float fu = (local.x - rect.x) / rect.width;
        const float fv = (local.y - rect.y) / rect.height;
        return Vertex{args.layout.toScreen.Apply(local),
                      c,
                      {uvRect.x + fu * uvRect.width, uvRect.y + (1 - fv) * uvRect.height}};
    };
    std::vector<Vertex> vertices{vertexAt(center)};
    for (float a : angles) {
        const Vec2 dir = Rotate(start, fillClockwise ? -a : a);
        // Out from the centre to the rectangle's edge.
        float t = std::numeric_limits<float>::max();
        // The nearer edge wins: half sizes 50 and 25 with direction (0.8, 0.6) give 62.5 and about
        // 41.7, so the ray stops at the top edge. A near-zero component never reaches its edge and
        // is skipped.
        if (std::fabs(dir.x) > 1e-6f) t = std::min(t, half.x / std::fabs(dir.x));
        if (std::fabs(dir.y) > 1e-6f) t = std::min(t, half.y / std::fabs(dir.y));
        vertices.push_back(vertexAt(center + dir * t));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    args.context.DrawTriangles(Texture(), vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
