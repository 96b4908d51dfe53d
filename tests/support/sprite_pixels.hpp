#pragma once
// A sprite's own pixels, wherever in its image (an atlas page) they lie, and a print of them.
#include <cstdint>

#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"

namespace test {

inline engine::Image SpritePixels(const engine::Sprite& sprite) {
    const engine::Rect r = sprite.rect;
    engine::Image out(static_cast<int>(r.width), static_cast<int>(r.height));
    const int top = sprite.texture->height() - static_cast<int>(r.y + r.height);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.SetPixel(x, y, sprite.texture->GetPixel(static_cast<int>(r.x) + x, top + y));
    return out;
}

// FNV-1a over the pixels: equal pictures, equal prints.
inline uint64_t PixelPrint(const engine::Image& image) {
    uint64_t h = 1469598103934665603ull;
    const size_t bytes = size_t(image.width()) * image.height() * 4;
    for (size_t i = 0; i < bytes; ++i) h = (h ^ image.data()[i]) * 1099511628211ull;
    return h;
}

}  // namespace test
