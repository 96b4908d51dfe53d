#pragma once
// Splits a simple polygon (convex or concave, either winding) into triangles by ear clipping.
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// Appends index triples into outline (offset by base) to indices. Collinear and repeated points
// are fine; a self-crossing outline still yields triangles covering it approximately.
void TriangulatePolygon(std::span<const Vec2> outline, int base, std::vector<int>& indices);

}  // namespace engine
