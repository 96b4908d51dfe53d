#include "engine/geometry/polygon_triangulator.hpp"

#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside, so no ear hides a vertex.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

void TriangulatePolygon(std::span<const Vec2> outline, int base, std::vector<int>& indices) {
    const size_t n = outline.size();
    if (n < 3) return;
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (!std::isfinite(area)) return;
    // Work counter-clockwise.
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area >= 0.0f ? i : n - 1 - i);

    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
        const float turn = Cross(a, b, c);
        bool ear = turn > 0.0f;
        for (size_t k = 0; ear && k < m; ++k) {
            const int j = ring[k];
            if (j == ia || j == ib || j == ic) continue;
            const Vec2 p = outline[j];
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) ear = false;
        }
        // A flat corner adds no area: drop it. After a full lap without an ear (a broken outline)
        // clip anyway so the loop always ends.
        if (ear || turn == 0.0f || guard >= m) {
            if (turn != 0.0f) indices.insert(indices.end(), {base + ia, base + ib, base + ic});
            ring.erase(ring.begin() + static_cast<long>(i % m));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            ++guard;
            i = (i + 1) % m;
        }
    }
    const Vec2 a = outline[ring[0]], b = outline[ring[1]], c = outline[ring[2]];
    if (Cross(a, b, c) != 0.0f)
        indices.insert(indices.end(), {base + ring[0], base + ring[1], base + ring[2]});
}

}  // namespace engine
