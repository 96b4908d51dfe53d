#pragma once
// Breaks styled runs into lines in pixels: explicit newlines always break, and with wrapping a
// line breaks at the last space that fits; a word longer than the whole width is broken between
// characters. Spaces where a line wrapped are dropped. Measuring goes through the FontLibrary.
#include <string>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine {

class FontLibrary;

struct TextLayoutParams {
    float pixelsPerUnit = 1.0f;  // a style's size times this is its size in pixels
    float maxWidth = 0.0f;       // pixels; used when wrapping
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiplies the fonts' line height
};

struct TextSegment {
    std::string text;
    TextStyle style;
    int pixelSize = 0;
    float x = 0;  // from the line's left edge, pixels
    float width = 0;
    float height = 0;  // the font's full height
    float ascent = 0;  // from the top of the rendered text down to the baseline
    ImagePtr image;    // filled in when the layout is rasterized
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
    float ascent = 0;   // largest ascent of its segments: where the baseline sits below the top
    float advance = 0;  // from this line's top to the next one's
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;          // widest line
    float height = 0;         // sum of the lines' advances
    bool brokeWords = false;  // some word did not fit a line and was split
};

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& params,
                            FontLibrary& fonts);

// The pixel size a style draws at.
int PixelSizeOf(const TextStyle& style, float pixelsPerUnit);

}  // namespace engine
