#pragma once
// Drawing helpers over a backend, in screen pixels with the origin at the BOTTOM left (the host's
// screen space). World renderers and the UI both draw through it.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {

class Camera;

class RenderContext {
public:
    RenderContext(RenderBackend& backend, int width, int height)
        : backend_(backend), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    RenderBackend& backend() { return backend_; }

    // The camera whose renderers draw next; its world-to-screen matrix is worked out once.
    void SetCamera(const Camera& camera);
    // World to screen pixels for a camera: the one set is answered from the cache.
    Affine2 WorldToScreen(const Camera& camera) const;

    // A quad given by its four corners (bottom-left, bottom-right, top-right, top-left) in
    // screen space, showing the region uv (x, y, w, h in 0..1, y down as in the image) of texture.
    void DrawQuad(const Image* texture, const Vec2 corners[4], Rect uv, Color color);
    // An axis-aligned screen rectangle.
    void DrawRect(const Image* texture, Rect screen, Rect uv, Color color);
    void FillRect(Rect screen, Color color) { DrawRect(nullptr, screen, {0, 0, 1, 1}, color); }
    // Triangles with positions in screen space (bottom-left origin).
    void DrawTriangles(const Image* texture, const Vertex* vertices, int count, const int* indices,
                       int indexCount);
    void SetClip(const Rect* screenClip);

private:
    Vec2 ToBackend(Vec2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    RenderBackend& backend_;
    int width_;
    int height_;
    std::vector<Vertex> scratch_;
    const Camera* camera_ = nullptr;
    Affine2 worldToScreen_;
};

}  // namespace engine
