/*
 * Turns a sprite into four screen-space corners and passes them to the context as one textured
 * quad. Drawing and world bounds start from the same local corners, so a flip affects both.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

void SpriteRenderer::LocalCorners(Vec2 out[4]) const {
    // Negating a coordinate mirrors about the pivot, not the picture's middle: x from -0.25 to
    // 0.75 becomes 0.25 to -0.75.
    const Rect r = sprite.localBounds();
    const float sx = flipX ? -1.0f : 1.0f;
    const float sy = flipY ? -1.0f : 1.0f;
    out[0] = {sx * r.x, sy * r.y};
    out[1] = {sx * (r.x + r.width), sy * r.y};
    out[2] = {sx * (r.x + r.width), sy * (r.y + r.height)};
    out[3] = {sx * r.x, sy * (r.y + r.height)};
}

void SpriteRenderer::Draw(RenderContext& context, const Camera& camera) {
    if (!sprite.valid() || color.a <= 0.0f) return;
    const Affine2 m = context.WorldToScreen(camera) * transform().localToWorld();
    Vec2 corners[4];
    LocalCorners(corners);
    for (Vec2& c : corners) c = m.Apply(c);
    if (minScreenFraction > 0.0f) {
        const float longer =
            std::max((corners[1] - corners[0]).Length(), (corners[3] - corners[0]).Length());
        const float least = minScreenFraction * static_cast<float>(context.height());
        // A collapsed quad is left alone, since its near-zero side would be the divisor. With a
        // fraction of 0.02 and a height of 1000, a side of 5 grows fourfold to 20.
        if (longer > 1e-6f && longer < least) {
            const Vec2 origin = m.Apply({0.0f, 0.0f});
            for (Vec2& c : corners) c = origin + (c - origin) * (least / longer);
        }
    }
    context.DrawQuad(sprite.texture.get(), corners, sprite.uv(), color);
}

bool SpriteRenderer::GetWorldBounds(Rect& bounds) const {
    if (!sprite.valid()) return false;
    Vec2 corners[4];
    LocalCorners(corners);
    bounds = transform().localToWorld().BoundsOf(corners);
    return true;
}

}  // namespace engine
