/*
 * Lays a string out for its box, turns the segments into images and draws them by alignment. Draw
 * calls Rebuild, which compares a key of the inputs with the last one and returns the kept layout
 * when they match; otherwise it lays out, truncates and rasterizes, in that order. Alignment,
 * colour and the transform stay out of the key because Draw applies them to the finished images.
 * Layout lengths are in pixels while the rectangle is in canvas units, and canvasScale converts
 * between the two.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/font.hpp"
#include "engine/render/render_context.hpp"

namespace engine {
namespace {

constexpr float kFitSlack = 0.5f;  // pixels of rounding a fitting text may exceed its box by
constexpr int kMaxFontSize = 300;  // reference pixels

int ClampSize(int size) {
    return std::clamp(size, 1, kMaxFontSize);
}

}  // namespace

Text::Key Text::MakeKey(const RectLayout& layout) const {
    // A setting that affects line breaks, sizes or images has to be listed here, or Rebuild would
    // return the old layout after it changes. The order must match the fields of Key.
    return {text,
            fontSize,
            bold,
            supportRichText,
            horizontalOverflow,
            verticalOverflow,
            lineSpacing,
            resizeTextForBestFit,
            resizeTextMinSize,
            resizeTextMaxSize,
            layout.rect.width,
            layout.rect.height,
            layout.canvasScale};
}

TextLayoutResult Text::LayOut(FontLibrary& fonts, float pixelsPerUnit, float boxWidth) const {
    const int baseSize = resizeTextForBestFit ? ClampSize(resizeTextMaxSize) : ClampSize(fontSize);
    const TextStyle base{static_cast<float>(baseSize), bold, false, {}};
    TextLayoutParams params;
    params.pixelsPerUnit = pixelsPerUnit;
    params.maxWidth = boxWidth;
    params.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    params.lineSpacing = lineSpacing;
    return LayoutText(ParseRichText(text, base, supportRichText), params, fonts);
}

bool Text::FitsBox(const TextLayoutResult& r, float boxWidth, float boxHeight) const {
    // A split word counts as not fitting, so best fit goes on to smaller sizes before it accepts
    // one.
    if (r.height > boxHeight + kFitSlack || r.brokeWords) return false;
    return horizontalOverflow == HorizontalWrapMode::Wrap || r.width <= boxWidth + kFitSlack;
}

void Text::Truncate(float boxHeight) {
    // Keeps whole lines from the top while their advances fit. With a box of 40 and advances of
    // 16, the sums 16 and 32 pass and 48 exceeds 40.5, so two lines stay. Height and width are
    // then recomputed, since Draw aligns by the height and renderedSize reports both.
    float height = 0;
    size_t keep = 0;
    while (keep < layout_.lines.size() &&
           height + layout_.lines[keep].advance <= boxHeight + kFitSlack)
        height += layout_.lines[keep++].advance;
    if (keep == layout_.lines.size()) return;
    layout_.lines.resize(keep);
    layout_.height = height;
    layout_.width = 0;
    for (const TextLine& line : layout_.lines) layout_.width = std::max(layout_.width, line.width);
}

const TextLayoutResult& Text::Rebuild(FontLibrary& fonts, const RectLayout& layout) {
    Key key = MakeKey(layout);
    if (hasLayout_ && key == key_) return layout_;
    key_ = std::move(key);
    hasLayout_ = true;
    ++layoutCount_;

    const float scale = layout.canvasScale;
    const float boxWidth = std::max(layout.rect.width, 0.0f) * scale;
    const float boxHeight = std::max(layout.rect.height, 0.0f) * scale;
    float pixelsPerUnit = scale;
    if (!resizeTextForBestFit) {
        layout_ = LayOut(fonts, pixelsPerUnit, boxWidth);
    } else {
        // Pixel sizes of unstyled text; tagged sizes scale along, as written at the maximum.
        const float maxSize = static_cast<float>(ClampSize(resizeTextMaxSize));
        const int lo =
            std::max(1, static_cast<int>(std::lround(ClampSize(resizeTextMinSize) * scale)));
        const int hi = std::max(lo, static_cast<int>(std::lround(maxSize * scale)));
        // Stays at the minimum when no tried size fits; the truncation below then deals with the
        // excess lines.
        int best = lo;
        int low = lo, high = hi;
        while (low <= high) {
            // Binary search over whole pixel sizes. With limits 10 and 40 at scale 2 it covers 20
            // to 80 and tries 50 first: 50 / 40 gives 1.25 pixels per unit, so unstyled text is 50
            // pixels and a tagged size of 20 becomes 25.
            const int mid = low + (high - low) / 2;
            if (FitsBox(LayOut(fonts, static_cast<float>(mid) / maxSize, boxWidth), boxWidth,
                        boxHeight)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        pixelsPerUnit = static_cast<float>(best) / maxSize;
        layout_ = LayOut(fonts, pixelsPerUnit, boxWidth);
    }
    if (verticalOverflow == VerticalWrapMode::Truncate) Truncate(boxHeight);

    // Comes after truncation, so dropped lines are not rasterized.
    for (TextLine& line : layout_.lines)
        for (TextSegment& seg : line.segments)
            seg.image = fonts.Render(seg.text, seg.pixelSize, seg.style.bold);

    const int baseSize = resizeTextForBestFit ? ClampSize(resizeTextMaxSize) : ClampSize(fontSize);
    fittedPixelSize_ = PixelSizeOf(TextStyle{static_cast<float>(baseSize)}, pixelsPerUnit);
    renderedSize_ = scale > 0 ? Vec2{layout_.width / scale, layout_.height / scale} : Vec2{};
    return layout_;
}

void Text::Draw(const UiDrawArgs& args) {
    if (!args.fonts || text.empty()) return;
    const RectLayout& layout = args.layout;
    const float scale = layout.canvasScale;
    // Written as a negation so that NaN is refused too; the lengths below are divided by scale.
    if (!(scale > 0)) return;
    Rebuild(*args.fonts, layout);
    if (layout_.lines.empty()) return;

    const Color baseColor = DrawColor(color, args.alpha);
    const Rect& rect = layout.rect;
    const float boxWidth = rect.width * scale;
    const float boxHeight = rect.height * scale;
    // Relies on TextAnchor listing three columns per row from the top: LowerCenter is 7, giving
    // column 1 and row 2.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float lineTop = row == 0   ? 0
                    : row == 1 ? (boxHeight - layout_.height) * 0.5f
                               : boxHeight - layout_.height;

    const Affine2& m = layout.toScreen;
    // Unrotated text lands on whole pixels so it stays sharp.
    const bool axisAligned = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    // True when one layout pixel covers one screen pixel. The image's own size is then used, so
    // dividing and multiplying by the scale cannot leave a fraction that would blur it.
    const bool unscaled =
        axisAligned && std::fabs(m.a - scale) < 1e-4f && std::fabs(m.d - scale) < 1e-4f;

    for (const TextLine& line : layout_.lines) {
        const float lineLeft = column == 0   ? 0
                               : column == 1 ? (boxWidth - line.width) * 0.5f
                                             : boxWidth - line.width;
        for (const TextSegment& seg : line.segments) {
            if (!seg.image) continue;
            const Color c = seg.style.hasColor ? DrawColor(seg.style.color, args.alpha) : baseColor;
            if (c.a <= 0.0f) continue;
            const float leftPx = lineLeft + seg.x;
            // Shares one baseline across sizes: beside an ascent of 32, a segment with an ascent
            // of 16 starts 16 pixels lower.
            const float topPx = lineTop + line.ascent - seg.ascent;
            // Pixels run down from the top of the box while canvas units run up, hence the
            // subtraction.
            const Vec2 topLeft{rect.x + leftPx / scale, rect.y + rect.height - topPx / scale};
            const float w = static_cast<float>(seg.image->width()) / scale;
            const float h = static_cast<float>(seg.image->height()) / scale;
            if (axisAligned) {
                const Vec2 p = m.Apply(topLeft);
                const float sw = unscaled ? static_cast<float>(seg.image->width()) : w * m.a;
                const float sh = unscaled ? static_cast<float>(seg.image->height()) : h * m.d;
                // The top is rounded and the height subtracted from it, so an unscaled image has
                // both edges on whole pixels.
                const float top = std::round(p.y);
                args.context.DrawRect(seg.image.get(), {std::round(p.x), top - sh, sw, sh},
                                      {0, 0, 1, 1}, c);
            } else {
                // Corners run from the lower left through lower right and upper right to upper
                // left.
                const Vec2 corners[4] = {m.Apply({topLeft.x, topLeft.y - h}),
                                         m.Apply({topLeft.x + w, topLeft.y - h}),
                                         m.Apply({topLeft.x + w, topLeft.y}), m.Apply(topLeft)};
                args.context.DrawQuad(seg.image.get(), corners, {0, 0, 1, 1}, c);
            }
        }
        lineTop += line.advance;
    }
}

}  // namespace engine
