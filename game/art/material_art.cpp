/*
 * Paints a material's square tile in three layers, an ink rim, the surface and a bevel, and
 * returns it as a sprite. The surface comes in as a function of the point, so nothing here depends
 * on which material it is.
 */
#include "game/art/material_art.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/material_surface.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kInk{0.10f, 0.11f, 0.16f, 1.0f};
constexpr float kSize = static_cast<float>(kMaterialPictureSize);

}  // namespace

engine::Sprite PaintMaterialPicture(art::MaterialSurface surface) {
    art::PictureCanvas canvas(kMaterialPictureSize, kMaterialPictureSize);
    const engine::Rect tile{10, 10, kSize - 20, kSize - 20};
    const art::Shape shape = art::RoundedBox(tile, 22);

    canvas.Fill(art::Grow(shape, 3.0f), kInk);
    canvas.Fill(shape, surface);
    // A bevel: light from the top left, shade towards the bottom right.
    const auto distance = shape.distance;
    canvas.Fill(shape, [distance](Vec2 p) {
        // Distances are negative inside, so edge is 1 at the rim and fades to 0 nine pixels in;
        // 4.5 pixels in, it is 0.5.
        const float edge = std::clamp(1.0f + distance(p) / 9.0f, 0.0f, 1.0f);
        const float side = std::clamp((p.y - p.x) / kSize + 0.5f, 0.0f, 1.0f);
        const Color light{1, 1, 1, 0.35f * edge * side};
        const Color dark{0, 0, 0, 0.35f * edge * (1.0f - side)};
        return side > 0.5f ? light : dark;
    });
    return canvas.ToSprite();
}

}  // namespace Brawlmere
