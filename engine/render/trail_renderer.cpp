/*
 * Keeps a queue of past positions stamped with game time and builds a stroke from it on each draw.
 * LateUpdate drops expired points from the front and appends new ones at the back, while Draw
 * walks the queue backwards to run from head to tail. Expiry goes on when emitting is off, so the
 * ribbon still shrinks away.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/stroke_geometry.hpp"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail re-enabled somewhere else must not draw a streak from where it was.
    points_.clear();
}

void TrailRenderer::DropOld(double now) {
    const double life = std::max(0.0f, time);
    while (!points_.empty() && now - points_.front().born > life) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    const double now = host().time.time;
    DropOld(now);
    if (!emitting) return;
    const Vec2 p = transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const float minDistance = std::max(0.0f, minVertexDistance);
    // With a minimum distance of zero, a resting object adds a point on every update; BuildStroke
    // merges the duplicates.
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Draw(RenderContext& context, const Camera& camera) {
    if (points_.empty()) return;
    const double now = host().time.time;
    // The small floor avoids a division by zero when time is zero or negative.
    const float life = std::max(1e-4f, time);
    std::vector<StrokePoint> stroke;
    stroke.reserve(points_.size() + 1);
    // Head first: the object itself, then the dropped points back to the oldest.
    if (emitting) stroke.push_back({transform().position(), startWidth, startColor});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // With a life of 0.5, a point 0.25 seconds old gets 0.5, halfway between the start and end
        // looks.
        const float t = std::clamp(static_cast<float>((now - it->born) / life), 0.0f, 1.0f);
        stroke.push_back(
            {it->position, Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
    }
    vertices_.clear();
    indices_.clear();
    BuildStroke(stroke, false, numCapVertices, vertices_, indices_);
    // Fewer than two distinct points leave no triangles, as when the object has not moved.
    if (indices_.empty()) return;
    const Affine2 toScreen = context.WorldToScreen(camera);
    // The stroke is built in world units and converted afterwards, so its width scales with the
    // camera.
    for (Vertex& v : vertices_) v.position = toScreen.Apply(v.position);
    context.DrawTriangles(texture.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                          indices_.data(), static_cast<int>(indices_.size()));
}

bool TrailRenderer::GetWorldBounds(Rect& bounds) const {
    if (points_.empty()) return false;
    Vec2 lo = transform().position(), hi = lo;
    for (const Point& p : points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    // Twice the full width is four half-widths, the furthest a clamped join in BuildStroke can
    // reach.
    const float pad = 2.0f * std::max(std::abs(startWidth), std::abs(endWidth));
    bounds = {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
    return true;
}

}  // namespace engine
