#pragma once
// What draws: an SDL renderer (window or offscreen surface) or nothing at all (headless).
// Everything is drawn as textured, coloured triangles in pixel coordinates with the origin at
// the TOP left, as SDL has it; RenderService converts from the bottom-left screen space.
#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace engine {

struct Vertex {
    Vec2 position;  // pixels, origin top left
    Color color;
    Vec2 uv;  // 0..1 over the texture; ignored without one
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsAnything() const = 0;
    virtual void Begin(int width, int height, Color clear) = 0;
    // texture may be null for flat colour.
    virtual void DrawTriangles(const Image* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // Limits drawing to a rectangle (top-left pixel space); null clears the limit.
    virtual void SetClip(const Rect* clip) = 0;
    virtual void End() = 0;
};

}  // namespace engine
