#pragma once
// UI text: UTF-8, sized in reference pixels and scaled with its canvas, wrapped inside its
// rectangle, aligned nine ways, with rich text markup (<size=N>, <b>, <color>). Lines are laid out
// and rasterized once and kept until the text, its settings, its rectangle's size or the canvas
// scale change; moving, tinting or fading the text reuses them.
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() {
        color = Color{0.196f, 0.196f, 0.196f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;  // drop lines that do not fit
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    // Best fit: the largest size between min and max (reference pixels) at which the text fits
    // its rectangle without splitting words; fontSize is then ignored.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void Draw(const UiDrawArgs& args) override;

    // Lays the text out for a layout (done by Draw; call it to measure without drawing).
    const TextLayoutResult& Rebuild(FontLibrary& fonts, const RectLayout& layout);
    // From the last layout: the lines shown, the pixel size of unstyled text, and the size of
    // the laid-out text in canvas units.
    int lineCount() const { return static_cast<int>(layout_.lines.size()); }
    int fittedPixelSize() const { return fittedPixelSize_; }
    Vec2 renderedSize() const { return renderedSize_; }
    // How many times the text has been laid out (changes since the last draw cause one more).
    int layoutCount() const { return layoutCount_; }

private:
    struct Key {
        std::string text;
        int fontSize;
        bool bold;
        bool richText;
        HorizontalWrapMode horizontal;
        VerticalWrapMode vertical;
        float lineSpacing;
        bool bestFit;
        int minSize;
        int maxSize;
        float width;
        float height;
        float scale;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const RectLayout& layout) const;
    TextLayoutResult LayOut(FontLibrary& fonts, float pixelsPerUnit, float boxWidth) const;
    bool FitsBox(const TextLayoutResult& r, float boxWidth, float boxHeight) const;
    void Truncate(float boxHeight);

    Key key_{};
    bool hasLayout_ = false;
    TextLayoutResult layout_;
    int fittedPixelSize_ = 0;
    Vec2 renderedSize_{};
    int layoutCount_ = 0;
};

}  // namespace engine
