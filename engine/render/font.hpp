#pragma once
// Text rasterized by SDL2_ttf from DejaVu Sans (Latin and Cyrillic). Rendered strings are cached.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace engine {

class FontLibrary {
public:
    FontLibrary();  // finds the fonts; without them text renders as nothing and a line is logged
    // The process's library, made on first use: the UI and world text share its fonts and cache.
    static std::shared_ptr<FontLibrary> Shared();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available() const;
    // White text on transparent pixels (tint it when drawing); null for empty text.
    ImagePtr Render(std::string_view utf8, int pixelSize, bool bold = false);
    // Width and height in pixels of one line.
    Vec2 Measure(std::string_view utf8, int pixelSize, bool bold = false);
    int LineHeight(int pixelSize, bool bold = false);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
