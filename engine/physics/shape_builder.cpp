/*
 * Turns collider outlines and circles into Box2D shapes, filtering out input Box2D would assert
 * on. AddOutline sends a convex outline whole to AddConvex and a concave one as triangles.
 * AddConvex takes the hull and cuts it to Box2D's vertex limit, and AddHullPiece makes the last
 * area check and stores the shape. A refusal adds to a counter kept beside the shapes, so a caller
 * can go on adding after one.
 */
#include "engine/physics/shape_builder.hpp"

#include <algorithm>

#include "engine/physics/box2d_convert.hpp"
#include "engine/geometry/polygon_triangulator.hpp"

namespace engine {

namespace {

// Box2D welds vertices closer than half a linear slop; anything smaller than a slop squared has
// no area worth simulating and would fail its centroid assert.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 0.5f * b2_linearSlop;

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn, zero for
// collinear points. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, so the sign follows the winding: a clockwise loop comes out negative and fails the
// kMinArea test in AddHullPiece.
float Area(std::span<const Vec2> ccw) {
    float twice = 0.0f;
    for (size_t i = 0; i < ccw.size(); ++i) {
        const Vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

bool AllFinite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(), [](Vec2 p) { return IsFinite(p); });
}

}  // namespace

std::vector<Vec2> ShapeBuilder::ConvexHull(std::span<const Vec2> points) {
    std::vector<Vec2> welded;
    welded.reserve(points.size());
    for (Vec2 p : points) {
        // Compared only with points already kept, so the first of a cluster survives.
        const bool near = std::any_of(welded.begin(), welded.end(), [&](Vec2 q) {
            return (p - q).SqrLength() < kWeldDistance * kWeldDistance;
        });
        if (!near) welded.push_back(p);
    }
    if (welded.size() < 3) return {};
    std::sort(welded.begin(), welded.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; popping on cross <= 0 drops collinear points.
    std::vector<Vec2> hull(welded.size() * 2);
    size_t k = 0;
    for (Vec2 p : welded) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The upper chain walks back from the second-last sorted point; `lower` stops its pops from
    // eating into the finished lower chain. It ends on the starting point again, which the resize
    // below drops.
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        const Vec2 p = welded[i];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return {};
    return hull;
}

bool ShapeBuilder::IsConvex(std::span<const Vec2> points) {
    const size_t n = points.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Collinear corners have no say in the direction. If every corner is collinear, sign stays
        // 0 and the outline is not convex.
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0.0f ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return sign != 0;
}

bool ShapeBuilder::AddHullPiece(std::span<const Vec2> hull) {
    if (hull.size() < 3 || Area(hull) < kMinArea) return false;
    // Fixed size: callers must pass at most b2_maxPolygonVertices points, in counter-clockwise
    // order.
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) vertices[i] = ToB2(hull[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(hull.size()));
    shapes_.emplace_back(polygon);
    return true;
}

bool ShapeBuilder::AddConvex(std::span<const Vec2> points) {
    const std::vector<Vec2> hull = AllFinite(points) ? ConvexHull(points) : std::vector<Vec2>{};
    bool added = false;
    if (hull.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        added = AddHullPiece(hull);
    } else {
        // Fan pieces sharing the first vertex; each is convex because the hull is.
        std::vector<Vec2> piece;
        for (size_t start = 1; start + 1 < hull.size();) {
            // With a limit of 8, a 10-point hull gives 0,1..7 and then 0,7,8,9: the next piece
            // starts at the last one's end, so they share an edge and leave no gap.
            const size_t end = std::min(start + b2_maxPolygonVertices - 2, hull.size() - 1);
            piece.assign(1, hull[0]);
            piece.insert(piece.end(), hull.begin() + static_cast<std::ptrdiff_t>(start),
                         hull.begin() + static_cast<std::ptrdiff_t>(end) + 1);
            added = AddHullPiece(piece) || added;
            start = end;
        }
    }
    if (!added) ++rejected_;
    return added;
}

bool ShapeBuilder::AddOutline(std::span<const Vec2> points) {
    if (!AllFinite(points) || points.size() < 3) {
        ++rejected_;
        return false;
    }
    if (IsConvex(points)) return AddConvex(points);
    std::vector<int> indices;
    TriangulatePolygon(points, 0, indices);
    // AddConvex counts each refused triangle itself, so the count is saved here and put back
    // below.
    const int before = rejected_;
    bool added = false;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 triangle[3] = {points[static_cast<size_t>(indices[i])],
                                  points[static_cast<size_t>(indices[i + 1])],
                                  points[static_cast<size_t>(indices[i + 2])]};
        added = AddConvex(triangle) || added;
    }
    // Slivers from collinear outline points are expected; only an outline with no area counts.
    rejected_ = before + (added ? 0 : 1);
    return added;
}

bool ShapeBuilder::AddCircle(Vec2 center, float radius) {
    if (!IsFinite(center) || !IsFinite(radius) || radius < kMinRadius) {
        ++rejected_;
        return false;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    shapes_.emplace_back(circle);
    return true;
}

}  // namespace engine
