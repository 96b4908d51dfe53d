#pragma once
// A picture to draw in the world: a region of an image, the point it turns about and how many
// image pixels make one world unit.
#include <utility>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace engine {

struct Sprite {
    ImagePtr texture;
    // Region of the image in pixels, x, y at its bottom-left corner counted from the image's
    // bottom-left (as Rect has it; Image rows themselves run top-down).
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 over the region, (0, 0) = bottom left
    float pixelsPerUnit = 100.0f;

    static Sprite FromImage(ImagePtr image, float pixelsPerUnit = 100.0f,
                            Vec2 pivot = {0.5f, 0.5f}) {
        Sprite s;
        if (image)
            s.rect = {0, 0, static_cast<float>(image->width()),
                      static_cast<float>(image->height())};
        s.texture = std::move(image);
        s.pivot = pivot;
        s.pixelsPerUnit = pixelsPerUnit;
        return s;
    }
    // A region of an atlas given in image rows (top-left origin), as procedural art packs them.
    static Sprite FromImageRegion(ImagePtr image, int left, int top, int width, int height,
                                  float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f}) {
        Sprite s;
        const float imageHeight = image ? static_cast<float>(image->height()) : 0.0f;
        s.rect = {static_cast<float>(left), imageHeight - static_cast<float>(top + height),
                  static_cast<float>(width), static_cast<float>(height)};
        s.texture = std::move(image);
        s.pivot = pivot;
        s.pixelsPerUnit = pixelsPerUnit;
        return s;
    }

    bool valid() const {
        return texture && rect.width > 0.0f && rect.height > 0.0f && pixelsPerUnit > 0.0f;
    }
    // Size in world units.
    Vec2 size() const {
        return pixelsPerUnit > 0.0f ? Vec2{rect.width, rect.height} / pixelsPerUnit : Vec2{};
    }
    // The region in local units around the pivot.
    Rect localBounds() const {
        const Vec2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    // The region as texture coordinates (y down, as RenderContext::DrawQuad takes them).
    Rect uv() const {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        return {rect.x / w, (h - rect.y - rect.height) / h, rect.width / w, rect.height / h};
    }

    bool operator==(const Sprite& o) const {
        return texture == o.texture && rect == o.rect && pivot == o.pivot &&
               pixelsPerUnit == o.pixelsPerUnit;
    }
};

}  // namespace engine
