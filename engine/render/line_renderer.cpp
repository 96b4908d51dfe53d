/*
 * Turns a list of points into a stroked triangle mesh and submits it to the render context. Draw
 * places the points in world space, lets BuildStroke fill the member buffers, then maps the
 * vertices to the screen. GetWorldBounds places the points the same way, so the two must stay in
 * step. Below two points neither yields a result.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/stroke_geometry.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; growing it appends default points.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec2{};
}

void LineRenderer::Draw(RenderContext& context, const Camera& camera) {
    if (positions_.size() < 2) return;
    const Affine2 toWorld = useWorldSpace ? Affine2{} : transform().localToWorld();
    std::vector<StrokePoint> stroke;
    stroke.reserve(positions_.size());
    // At least two points remain here, so the divisor is not zero. t follows the index, not the
    // distance: with five points and widths 0.1 to 0.3, the second gets t = 0.25 and width 0.15.
    const float last = static_cast<float>(positions_.size() - 1);
    for (size_t i = 0; i < positions_.size(); ++i) {
        const float t = static_cast<float>(i) / last;
        stroke.push_back({toWorld.Apply(positions_[i]), Lerp(startWidth, endWidth, t),
                          Color::Lerp(startColor, endColor, t)});
    }
    vertices_.clear();
    indices_.clear();
    // Built in world space because the widths are world units; the object's scale moves the points
    // but does not thicken the line.
    BuildStroke(stroke, loop, numCapVertices, vertices_, indices_);
    if (indices_.empty()) return;
    const Affine2 toScreen = context.WorldToScreen(camera);
    for (Vertex& v : vertices_) v.position = toScreen.Apply(v.position);
    context.DrawTriangles(texture.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                          indices_.data(), static_cast<int>(indices_.size()));
}

bool LineRenderer::GetWorldBounds(Rect& bounds) const {
    if (positions_.size() < 2) return false;
    const Affine2 toWorld = useWorldSpace ? Affine2{} : transform().localToWorld();
    Vec2 lo = toWorld.Apply(positions_.front()), hi = lo;
    for (const Vec2& p : positions_) {
        const Vec2 w = toWorld.Apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    // Mitred corners reach up to four half-widths out.
    const float pad = 2.0f * std::max(std::abs(startWidth), std::abs(endWidth));
    // Width 0.1 gives pad 0.2, so a line from (0, 0) to (1, 0) yields (-0.2, -0.2, 1.4, 0.4).
    bounds = {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
    return true;
}

}  // namespace engine
