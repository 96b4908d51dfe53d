/*
 * Collects coloured triangles in the object's local space and submits them as one indexed mesh.
 * The Add methods append to the same vertex and index arrays, so shapes pile up in call order
 * until Clear empties them or SetMesh replaces them. Draw maps the vertices to the screen in a
 * separate array, leaving the stored mesh unchanged, so moving the object or changing its tint
 * needs no rebuild.
 */
#include "engine/render/shape_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/geometry/polygon_triangulator.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/stroke_geometry.hpp"

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ShapeRenderer::Clear() {
    vertices_.clear();
    indices_.clear();
}

// Every index is checked before anything is stored, so a rejected mesh leaves the previous one
// whole.
bool ShapeRenderer::SetMesh(std::vector<Vertex> vertices, std::vector<int> indices) {
    const int count = static_cast<int>(vertices.size());
    for (int i : indices) {
        if (i < 0 || i >= count) {
            log::Error("ShapeRenderer on '", gameObject().name(), "': index ", i, " outside ",
                       count, " vertices; mesh not changed");
            return false;
        }
    }
    // Integer division drops a trailing partial triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    return true;
}

int ShapeRenderer::AddVertex(Vec2 position, Color c, Vec2 uv) {
    vertices_.push_back({position, c, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

// The vertices must be added first; a triangle naming one that does not exist yet is silently
// ignored.
void ShapeRenderer::AddTriangle(int a, int b, int c) {
    const int count = static_cast<int>(vertices_.size());
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) return;
    indices_.insert(indices_.end(), {a, b, c});
}

void ShapeRenderer::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
    const int i = AddVertex(a, col);
    AddVertex(b, col);
    AddVertex(c, col);
    indices_.insert(indices_.end(), {i, i + 1, i + 2});
}

// Corners go in order around the outline, because both triangles share the a-c diagonal: with i =
// 4 the indices are 4, 5, 6 and 4, 6, 7. Texture v is 1 along a-b and 0 along c-d.
void ShapeRenderer::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
    const int i = AddVertex(a, col, {0, 1});
    AddVertex(b, col, {1, 1});
    AddVertex(c, col, {1, 0});
    AddVertex(d, col, {0, 0});
    indices_.insert(indices_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void ShapeRenderer::AddRect(Rect r, Color col) {
    AddQuad({r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
            {r.x, r.y + r.height}, col);
}

void ShapeRenderer::AddPolygon(std::span<const Vec2> outline, Color col) {
    if (outline.size() < 3) return;
    // Taken before the outline is appended, so it is the index of the outline's first point in the
    // shared array.
    const int base = static_cast<int>(vertices_.size());
    for (const Vec2& p : outline) AddVertex(p, col);
    TriangulatePolygon(outline, base, indices_);
}

void ShapeRenderer::AddCircle(Vec2 center, float radius, Color col, int segments) {
    segments = std::clamp(segments, 3, 512);
    const int c = AddVertex(center, col, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        AddVertex(center + dir * radius, col, {0.5f + 0.5f * dir.x, 0.5f - 0.5f * dir.y});
        // A fan around the centre. The modulo closes the ring: with 4 segments the last triangle
        // is c, c + 4, c + 1.
        indices_.insert(indices_.end(), {c, c + 1 + i, c + 1 + (i + 1) % segments});
    }
}

void ShapeRenderer::AddLine(Vec2 from, Vec2 to, float width, Color col, bool roundCaps) {
    const Vec2 points[2] = {from, to};
    AddPolyline(points, width, col, false, roundCaps);
}

void ShapeRenderer::AddPolyline(std::span<const Vec2> points, float width, Color col, bool closed,
                                bool roundCaps) {
    std::vector<StrokePoint> stroke;
    stroke.reserve(points.size());
    for (const Vec2& p : points) stroke.push_back({p, width, col});
    BuildStroke(stroke, closed, roundCaps ? 6 : 0, vertices_, indices_);
}

void ShapeRenderer::Draw(RenderContext& context, const Camera& camera) {
    if (indices_.empty() || color.a <= 0.0f) return;
    // Applied right to left: local to world first, then world to screen.
    const Affine2 m = context.WorldToScreen(camera) * transform().localToWorld();
    screen_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        // Tint and vertex colour multiply per channel, so alpha 0.5 on both gives 0.25.
        screen_[i] = {m.Apply(v.position), Multiply(v.color, color), v.uv};
    }
    context.DrawTriangles(texture.get(), screen_.data(), static_cast<int>(screen_.size()),
                          indices_.data(), static_cast<int>(indices_.size()));
}

// Returns false and leaves bounds untouched when there are no triangles. Otherwise every stored
// vertex counts, even one no triangle uses.
bool ShapeRenderer::GetWorldBounds(Rect& bounds) const {
    if (indices_.empty()) return false;
    Vec2 lo = vertices_.front().position, hi = lo;
    for (const Vertex& v : vertices_) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    const Affine2 m = transform().localToWorld();
    // Rotation can make any corner the extreme one, so all four are mapped. A 2 x 2 box turned 45
    // degrees gives bounds about 2.83 wide, which can be looser than the shape itself.
    const Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi),
                             m.Apply({lo.x, hi.y})};
    Vec2 wlo = corners[0], whi = corners[0];
    for (const Vec2& c : corners) {
        wlo = {std::min(wlo.x, c.x), std::min(wlo.y, c.y)};
        whi = {std::max(whi.x, c.x), std::max(whi.y, c.y)};
    }
    bounds = {wlo.x, wlo.y, whi.x - wlo.x, whi.y - wlo.y};
    return true;
}

}  // namespace engine
