/*
 * Copies sprites into square pages, filling each page with shelves: blocks go side by side, and a
 * full shelf is followed by another below it. Add checks the sprite, reserves a block that
 * includes the border, copies the pixels and returns a sprite that refers to the page. Adding the
 * same sprite twice takes two blocks.
 */
#include "engine/render/texture_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

TextureAtlas::TextureAtlas(int pageSide, int border)
    : side_(std::max(1, pageSide)), border_(std::max(0, border)) {}

// Looks only at the newest page, so space left on earlier ones is not used again. Pages and
// shelves grow together and share an index. On a side of 1024, a block 50 wide with the cursor at
// 1000 moves to the next shelf.
bool TextureAtlas::Reserve(int w, int h, size_t& page, int& x, int& y) {
    if (w > side_ || h > side_) return false;
    if (!shelves_.empty()) {
        Shelf& s = shelves_.back();
        if (s.cursor + w > side_) {  // next shelf
            s.y += s.height;
            s.height = 0;
            s.cursor = 0;
        }
        if (s.y + h <= side_) {
            page = shelves_.size() - 1;
            x = s.cursor;
            y = s.y;
            s.cursor += w;
            // The shelf can still grow taller because nothing has been placed below it yet.
            s.height = std::max(s.height, h);
            return true;
        }
    }
    pageImages_.push_back(std::make_shared<Image>(side_, side_));
    shelves_.push_back({0, h, w});
    page = shelves_.size() - 1;
    x = 0;
    y = 0;
    return true;
}

Sprite TextureAtlas::Add(const Sprite& sprite) {
    if (!sprite.valid()) return sprite;
    const Rect& r = sprite.rect;
    const Image& source = *sprite.texture;
    const auto whole = [](float v) { return std::floor(v) == v; };
    // Whole values make the integer casts below exact and let pixels be copied without resampling.
    if (!whole(r.x) || !whole(r.y) || !whole(r.width) || !whole(r.height)) return sprite;
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    const int left = static_cast<int>(r.x);
    // In an image 64 high, a region at y 8 with height 16 starts at row 40.
    const int top = source.height() - static_cast<int>(r.y) - h;  // in image rows
    if (left < 0 || top < 0 || left + w > source.width() || top + h > source.height())
        return sprite;
    size_t page = 0;
    int x = 0, y = 0;
    if (!Reserve(w + 2 * border_, h + 2 * border_, page, x, y)) return sprite;

    Image& target = *pageImages_[page];
    const int stride = target.width() * 4;
    // Row by row, each row framed by its end pixels; then the top and bottom rows repeated.
    for (int row = 0; row < h; ++row) {
        const uint8_t* in = source.data() + (size_t(top + row) * source.width() + left) * 4;
        uint8_t* out = target.data() + size_t(y + border_ + row) * stride + size_t(x) * 4;
        for (int b = 0; b < border_; ++b) {
            std::memcpy(out + b * 4, in, 4);
            std::memcpy(out + (border_ + w + b) * 4, in + (w - 1) * 4, 4);
        }
        std::memcpy(out + border_ * 4, in, size_t(w) * 4);
    }
    // These rows already carry their side borders, so copying the full block width fills the
    // corners too.
    const size_t blockBytes = size_t(w + 2 * border_) * 4;
    uint8_t* firstRow = target.data() + size_t(y + border_) * stride + size_t(x) * 4;
    uint8_t* lastRow = target.data() + size_t(y + border_ + h - 1) * stride + size_t(x) * 4;
    for (int b = 0; b < border_; ++b) {
        std::memcpy(target.data() + size_t(y + b) * stride + size_t(x) * 4, firstRow, blockBytes);
        std::memcpy(target.data() + size_t(y + border_ + h + b) * stride + size_t(x) * 4, lastRow,
                    blockBytes);
    }
    target.Touch();
    return Sprite::FromImageRegion(pageImages_[page], x + border_, y + border_, w, h,
                                   sprite.pixelsPerUnit, sprite.pivot);
}

}  // namespace engine
