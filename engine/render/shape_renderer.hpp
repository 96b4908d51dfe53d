#pragma once
// Coloured (optionally textured) triangles in the object's local space: ropes, trails, shapes
// the game builds at run time. The whole world matrix applies, as for sprites.
#include <span>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    Color color = Color::White();  // multiplies every vertex colour
    ImagePtr texture;              // optional; vertices' uv address it

    void Clear();
    // Replaces the mesh; an index past the vertices rejects it (logged) and keeps the old one.
    bool SetMesh(std::vector<Vertex> vertices, std::vector<int> indices);
    int AddVertex(Vec2 position, Color color, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);

    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    // Corners in order around the quad.
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    void AddRect(Rect rect, Color color);
    // Any simple outline, convex or concave.
    void AddPolygon(std::span<const Vec2> outline, Color color);
    void AddCircle(Vec2 center, float radius, Color color, int segments = 32);
    void AddLine(Vec2 from, Vec2 to, float width, Color color, bool roundCaps = false);
    void AddPolyline(std::span<const Vec2> points, float width, Color color, bool closed = false,
                     bool roundCaps = false);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    void Draw(RenderContext& context, const Camera& camera) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> screen_;
};

}  // namespace engine
