/*
 * Rasterizes the text at the pixel height it needs on screen and draws that picture unscaled,
 * centred on the object. The picture is kept between draws and made again when the text, pixel
 * size or weight changes. The quad is aligned to the screen, so the text stays upright when the
 * object turns.
 */
#include "engine/render/text_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 300;
}

FontLibrary& TextRenderer::Fonts() {
    if (!fonts_) fonts_ = FontLibrary::Shared();
    return *fonts_;
}

void TextRenderer::Draw(RenderContext& context, const Camera& camera) {
    if (text.empty() || color.a <= 0.0f || characterSize <= 0.0f) return;
    FontLibrary& fonts = Fonts();
    const Vec2 scale = transform().lossyScale();
    const float worldHeight = characterSize * std::fabs(scale.y);
    // Size 0.5 at scale 2 with 60 pixels per unit asks for 60 pixels. Past the upper limit the
    // text stops growing on screen.
    const int pixels = std::clamp(
        static_cast<int>(std::lround(worldHeight * camera.PixelsPerUnit(context.height()))), 1,
        kMaxPixelSize);
    if (!picture_ || pictureText_ != text || picturePixels_ != pixels || pictureBold_ != bold) {
        picture_ = fonts.Render(text, pixels, bold);
        pictureText_ = text;
        picturePixels_ = pixels;
        pictureBold_ = bold;
    }
    // A null picture also fails the check above, so rendering is tried again on the next draw.
    if (!picture_) return;
    const Vec2 centre = context.WorldToScreen(camera).Apply(transform().position());
    const float w = static_cast<float>(picture_->width());
    const float h = static_cast<float>(picture_->height());
    // Whole pixels keep small text crisp.
    const Rect at{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
    context.DrawRect(picture_.get(), at, {0, 0, 1, 1}, color);
}

bool TextRenderer::GetWorldBounds(Rect& bounds) const {
    if (text.empty()) return false;
    // An estimate wide enough for the visibility test: DejaVu glyphs are about 0.6 em wide.
    const Vec2 p = transform().position();
    const float h = characterSize * std::fabs(transform().lossyScale().y);
    // size() counts bytes, so multi-byte characters only widen the estimate.
    const float w = h * 0.65f * static_cast<float>(text.size());
    bounds = {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
    return true;
}

}  // namespace engine
