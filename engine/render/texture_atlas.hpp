#pragma once
// Packs pictures into shared pages, so sprites of different pictures draw from one texture and
// their runs batch into one drawing call. Each picture is framed by copies of its own edge
// pixels, so filtering at its edge reads what it would read from the picture alone (a texture
// is clamped at its edges) and a picture drawn from a page looks exactly as it does alone.
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class TextureAtlas {
public:
    static constexpr int kDefaultPageSide = 1024;  // a power of two: region edges are exact uvs
    static constexpr int kDefaultBorder = 2;

    explicit TextureAtlas(int pageSide = kDefaultPageSide, int border = kDefaultBorder);

    // The same picture from a page: same size, pivot and pixels per unit. A sprite that is not
    // valid, not on whole pixels, or too large for a page comes back as it is.
    Sprite Add(const Sprite& sprite);

    const std::vector<ImagePtr>& pages() const { return pageImages_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int cursor = 0;
    };
    // Finds room for a w x h block (border included) on the last page or a new one.
    bool Reserve(int w, int h, size_t& page, int& x, int& y);

    int side_;
    int border_;
    std::vector<ImagePtr> pageImages_;
    std::vector<Shelf> shelves_;  // the open shelf of each page
};

}  // namespace engine
