/*
 * Builds a ribbon mesh around a centre line. Input points are filtered first, then each remaining
 * point gets a left and a right vertex, neighbouring pairs are joined by two triangles, and open
 * ends may get a fan-shaped cap. Pairs are found by arithmetic from the vertex count at entry, so
 * the output vectors may already hold other strokes, but the left, right order must not change.
 */
#include "engine/render/stroke_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinDot = 0.25f;  // a join is at most 4 half-widths long

Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

bool Finite(const StrokePoint& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.width);
}

// Reuses the two edge vertices already in the mesh and adds the centre and the rim points between
// them, which makes segments + 1 triangles. The normal has to point from the centre towards
// leftIndex, or the fan would cross itself. One segment puts a single rim point at 90 degrees.
void AddCap(Vec2 center, Vec2 normal, Vec2 outward, float halfWidth, Color color, float u,
            int segments, int leftIndex, int rightIndex, std::vector<Vertex>& vertices,
            std::vector<int>& indices) {
    // Fan from the centre around the half circle from the left edge, past outward, to the right.
    const int centerIndex = static_cast<int>(vertices.size());
    vertices.push_back({center, color, {u, 0.5f}});
    int previous = leftIndex;
    for (int i = 1; i <= segments; ++i) {
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(segments + 1);
        const Vec2 dir = normal * std::cos(angle) + outward * std::sin(angle);
        const int index = static_cast<int>(vertices.size());
        vertices.push_back({center + dir * halfWidth, color, {u, 0.5f}});
        indices.insert(indices.end(), {centerIndex, previous, index});
        previous = index;
    }
    indices.insert(indices.end(), {centerIndex, previous, rightIndex});
}

}  // namespace

void BuildStroke(std::span<const StrokePoint> input, bool closed, int capSegments,
                 std::vector<Vertex>& vertices, std::vector<int>& indices) {
    std::vector<StrokePoint> pts;
    pts.reserve(input.size());
    for (const StrokePoint& p : input) {
        if (!Finite(p)) continue;
        // A zero-length segment has no direction to take a normal from, so points within 1e-6
        // units merge; the first one's width and colour win.
        if (!pts.empty() && (p.position - pts.back().position).SqrLength() < 1e-12f) continue;
        pts.push_back(p);
    }
    // A loop that repeats its first point at the end would have the same zero-length segment where
    // it closes.
    if (closed && pts.size() > 2 &&
        (pts.front().position - pts.back().position).SqrLength() < 1e-12f)
        pts.pop_back();
    if (pts.size() < 2) return;
    if (pts.size() < 3) closed = false;
    const size_t n = pts.size();

    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vec2::Distance(pts[i - 1].position, pts[i].position);
    const float total =
        along.back() + (closed ? Vec2::Distance(pts.back().position, pts.front().position) : 0.0f);
    const float invTotal = total > 0.0f ? 1.0f / total : 0.0f;

    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const Vec2 p = pts[i].position;
        const Vec2 dIn = hasPrev ? (p - pts[(i + n - 1) % n].position).Normalized() : Vec2{};
        const Vec2 dOut = hasNext ? (pts[(i + 1) % n].position - p).Normalized() : Vec2{};
        const Vec2 nIn = Perp(hasPrev ? dIn : dOut);
        const Vec2 nOut = Perp(hasNext ? dOut : dIn);
        Vec2 miter = (nIn + nOut).Normalized();
        if (miter.SqrLength() < 0.5f) miter = nIn;  // the line turns straight back
        // Dividing by this cosine keeps both edges a half-width away from their segments. A 90
        // degree turn gives 0.707, so the corner lies 1.41 half-widths out.
        const float dot = std::max(kMinDot, Vec2::Dot(miter, nIn));
        const float halfWidth = std::max(0.0f, pts[i].width) * 0.5f;
        const Vec2 offset = miter * (halfWidth / dot);
        const float u = along[i] * invTotal;
        vertices.push_back({p + offset, pts[i].color, {u, 0.0f}});
        vertices.push_back({p - offset, pts[i].color, {u, 1.0f}});
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const int l0 = base + static_cast<int>(2 * i);
        const int r0 = l0 + 1;
        // The modulo joins the last pair back to the first when the line is closed.
        const int l1 = base + static_cast<int>(2 * ((i + 1) % n));
        const int r1 = l1 + 1;
        indices.insert(indices.end(), {l0, r0, r1, l0, r1, l1});
    }
    if (!closed && capSegments > 0) {
        const Vec2 dStart = (pts[1].position - pts[0].position).Normalized();
        const Vec2 dEnd = (pts[n - 1].position - pts[n - 2].position).Normalized();
        AddCap(pts[0].position, Perp(dStart), -dStart, pts[0].width * 0.5f, pts[0].color, 0.0f,
               capSegments, base, base + 1, vertices, indices);
        const int lastLeft = base + static_cast<int>(2 * (n - 1));
        // The negated normal points at the right vertex, so the two indices swap places and both
        // caps wind the same way.
        AddCap(pts[n - 1].position, -Perp(dEnd), dEnd, pts[n - 1].width * 0.5f, pts[n - 1].color,
               1.0f, capSegments, lastLeft + 1, lastLeft, vertices, indices);
    }
}

}  // namespace engine
