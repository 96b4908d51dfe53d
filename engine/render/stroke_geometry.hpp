#pragma once
// Triangles for a thick polyline: mitred joins (clamped so sharp turns stay bounded), optional
// round caps. Width and colour may change along the line. Lines, trails and ropes share it.
#include <span>
#include <vector>

#include "engine/render/render_backend.hpp"

namespace engine {

struct StrokePoint {
    Vec2 position;
    float width = 0.1f;
    Color color = Color::White();
};

// Appends to vertices and indices. uv.x runs 0..1 along the line, uv.y 0..1 across it.
// capSegments > 0 rounds the two ends of an open line with that many extra points each.
void BuildStroke(std::span<const StrokePoint> points, bool closed, int capSegments,
                 std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
