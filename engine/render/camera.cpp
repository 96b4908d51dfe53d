/*
 * Turns world points into screen pixels and back for a 2D view, and keeps the camera listed with
 * the render service while it is enabled. The conversions rest on WorldToScreenMatrix: the
 * screen-to-world direction inverts that matrix, and the view boxes are made from its inverted
 * corners. The overloads without a size pass the host's screen size to the explicit ones. Sizes
 * below one pixel and unusable view heights are raised first, so the scale is never zero and the
 * matrix can be inverted.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/render_service.hpp"

namespace engine {
namespace {
// A zero or negative size would divide by zero; the view just becomes very small.
constexpr float kMinHalfHeight = 1e-4f;

int Positive(int v) {
    return std::max(1, v);
}
}  // namespace

// A camera can be deleted without being disabled first, and the service holds it by address, so it
// must be taken off here too.
Camera::~Camera() {
    if (service_) service_->Unregister(this);
}

Camera* Camera::main(const Host& host) {
    const auto* service = host.GetService<RenderService>();
    return service ? service->mainCamera() : nullptr;
}

// Infinity would give a scale of zero and a matrix with no inverse, so it and NaN fall back to the
// minimum, as zero and negative sizes do.
float Camera::HalfHeight() const {
    return std::isfinite(orthographicSize) ? std::max(kMinHalfHeight, orthographicSize)
                                           : kMinHalfHeight;
}

Affine2 Camera::CameraToWorld() const {
    const Transform& t = transform();
    return Affine2::Trs(t.position(), t.rotation(), {1.0f, 1.0f});
}

// A screen 1080 high with orthographicSize 5 shows 10 units, so 108 pixels per unit. Width plays
// no part: a wider screen shows more of the world.
float Camera::PixelsPerUnit(int height) const {
    return static_cast<float>(Positive(height)) / (2.0f * HalfHeight());
}

// World to camera space first, then scale and shift the camera's position to the middle of the
// screen. At 1920x1080 and size 5, a point one unit right of an unrotated camera lands at (1068,
// 540).
Affine2 Camera::WorldToScreenMatrix(int width, int height) const {
    const float ppu = PixelsPerUnit(height);
    const Affine2 toScreen{ppu,
                           0,
                           0,
                           ppu,
                           0.5f * static_cast<float>(Positive(width)),
                           0.5f * static_cast<float>(Positive(height))};
    return toScreen * CameraToWorld().Inverse();
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, int width, int height) const {
    return WorldToScreenMatrix(width, height).Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen, int width, int height) const {
    return WorldToScreenMatrix(width, height).Inverse().Apply(screen);
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport, int width, int height) const {
    const Vec2 screen{viewport.x * static_cast<float>(Positive(width)),
                      viewport.y * static_cast<float>(Positive(height))};
    return ScreenToWorldPoint(screen, width, height);
}

Rect Camera::WorldViewBounds(int width, int height) const {
    const Affine2 toWorld = WorldToScreenMatrix(width, height).Inverse();
    const float w = static_cast<float>(Positive(width));
    const float h = static_cast<float>(Positive(height));
    // A rotated camera can have its extremes at any corner, so all four count. A 10x10 view turned
    // by 45 degrees gives a box about 14.14 on each side.
    const Vec2 corners[4] = {toWorld.Apply({0, 0}), toWorld.Apply({w, 0}), toWorld.Apply({w, h}),
                             toWorld.Apply({0, h})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Camera::VisibilityBounds(int width, int height) const {
    const Rect view = WorldViewBounds(width, height);
    if (!alsoSees) return view;
    const Rect& a = *alsoSees;
    // The result is one box around both, so the gap between two boxes that do not touch counts as
    // seen too.
    const float x0 = std::min(view.x, a.x), y0 = std::min(view.y, a.y);
    const float x1 = std::max(view.x + view.width, a.x + a.width);
    const float y1 = std::max(view.y + view.height, a.y + a.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::aspect() const {
    const Screen& s = host().screen;
    return static_cast<float>(Positive(s.width)) / static_cast<float>(Positive(s.height));
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenPoint(world, host().screen.width, host().screen.height);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ScreenToWorldPoint(screen, host().screen.width, host().screen.height);
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    return ViewportToWorldPoint(viewport, host().screen.width, host().screen.height);
}

// The reverse of ViewportToWorldPoint on the host's screen; points outside the view give values
// below 0 or above 1, with no clamping.
Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    const Vec2 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(Positive(host().screen.width)),
            s.y / static_cast<float>(Positive(host().screen.height))};
}

void Camera::OnEnable() {
    if (auto* service = host().GetService<RenderService>()) service->Register(this);
}

void Camera::OnDisable() {
    if (service_) service_->Unregister(this);
}

void Camera::OnDestroy() {
    if (service_) service_->Unregister(this);
}

}  // namespace engine
