/*
 * Passes triangles and clip rectangles from bottom-left screen space to a backend whose origin is
 * at the top left. DrawRect builds corners for DrawQuad, which sends two triangles, while
 * DrawTriangles converts whole batches. The matrix of the current camera is cached by SetCamera
 * for WorldToScreen.
 */
#include "engine/render/render_context.hpp"

#include <vector>

#include "engine/render/camera.hpp"

namespace engine {

void RenderContext::SetCamera(const Camera& camera) {
    camera_ = &camera;
    worldToScreen_ = camera.WorldToScreenMatrix(width_, height_);
}

// Cameras are matched by address, and the cached matrix is the one computed at SetCamera; a camera
// moved since then needs SetCamera again.
Affine2 RenderContext::WorldToScreen(const Camera& camera) const {
    return &camera == camera_ ? worldToScreen_ : camera.WorldToScreenMatrix(width_, height_);
}

// Corners must run bottom left, bottom right, top right, top left for the texture to stand
// upright.
void RenderContext::DrawQuad(const Image* texture, const Vec2 corners[4], Rect uv, Color color) {
    // uv.y runs down the image; the quad's bottom edge shows the region's bottom row.
    const float u0 = uv.x, u1 = uv.x + uv.width;
    const float vTop = uv.y, vBottom = uv.y + uv.height;
    const Vertex v[4] = {
        {ToBackend(corners[0]), color, {u0, vBottom}},
        {ToBackend(corners[1]), color, {u1, vBottom}},
        {ToBackend(corners[2]), color, {u1, vTop}},
        {ToBackend(corners[3]), color, {u0, vTop}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    backend_.DrawTriangles(texture, v, 4, kIndices, 6);
}

void RenderContext::DrawRect(const Image* texture, Rect screen, Rect uv, Color color) {
    const Vec2 corners[4] = {{screen.x, screen.y},
                             {screen.x + screen.width, screen.y},
                             {screen.x + screen.width, screen.y + screen.height},
                             {screen.x, screen.y + screen.height}};
    DrawQuad(texture, corners, uv, color);
}

void RenderContext::DrawTriangles(const Image* texture, const Vertex* vertices, int count,
                                  const int* indices, int indexCount) {
    if (!vertices || count <= 0) return;
    // The caller's vertices are const, so the conversion is done on a copy whose storage is reused
    // between calls.
    scratch_.assign(vertices, vertices + count);
    for (Vertex& v : scratch_) v.position = ToBackend(v.position);
    backend_.DrawTriangles(texture, scratch_.data(), count, indices, indexCount);
}

void RenderContext::SetClip(const Rect* screenClip) {
    if (!screenClip) {
        backend_.SetClip(nullptr);
        return;
    }
    // The top-left origin needs the clip's upper edge: at height 600, a clip with y 100 and height
    // 50 starts at 600 - 150 = 450.
    const Rect top{screenClip->x,
                   static_cast<float>(height_) - (screenClip->y + screenClip->height),
                   screenClip->width, screenClip->height};
    backend_.SetClip(&top);
}

}  // namespace engine
