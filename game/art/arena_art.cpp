/*
 * Shrinks the middle of an arena's painted backdrop to a small sprite. PaintArenaPicture paints
 * the whole backdrop, finds the centred rectangle of its pixels that the fight camera would see,
 * and averages that rectangle down into the tile.
 */
#include "game/art/arena_art.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/backdrop_art.hpp"

namespace Brawlmere {

namespace {

// The fight camera's view: 5 units above and below the origin, 16:9 across.
constexpr float kViewHalfHeight = 5.0f;
constexpr float kViewAspect = 16.0f / 9.0f;

}  // namespace

engine::Sprite PaintArenaPicture(const BackdropArt& art) {
    const engine::ImagePtr backdrop = PaintBackdrop(art);
    if (!backdrop || backdrop->width() <= 0 || backdrop->height() <= 0) return {};
    const float perUnit = static_cast<float>(backdrop->width()) / kBackdropWidth;

    // The region of the backdrop the camera shows, in image pixels (rows from the top).
    const float viewHeight =
        std::min(2.0f * kViewHalfHeight * perUnit, static_cast<float>(backdrop->height()));
    // Follows from the height already capped to the image: at 64 pixels a unit, a large enough
    // backdrop gives a view 640 high and about 1138 wide.
    const float viewWidth =
        std::min(viewHeight * kViewAspect, static_cast<float>(backdrop->width()));
    const float left = (static_cast<float>(backdrop->width()) - viewWidth) * 0.5f;
    const float top = (static_cast<float>(backdrop->height()) - viewHeight) * 0.5f;
    const float stepX = viewWidth / kArenaPictureWidth;
    const float stepY = viewHeight / kArenaPictureHeight;

    // Each tile pixel is the average of the backdrop pixels under it.
    auto image = std::make_shared<engine::Image>(kArenaPictureWidth, kArenaPictureHeight);
    const uint8_t* in = backdrop->data();
    uint8_t* out = image->data();
    for (int y = 0; y < kArenaPictureHeight; ++y) {
        const int y0 = static_cast<int>(top + y * stepY);
        // The end is computed as the next row's start, so no source row is skipped: with top at 0
        // and a step of 4.44, row 1 reads 4 to 7 and row 2 reads 8 to 12. The max keeps one row
        // when the step is below 1.
        const int y1 = std::max(y0 + 1, static_cast<int>(top + (y + 1) * stepY));
        for (int x = 0; x < kArenaPictureWidth; ++x) {
            const int x0 = static_cast<int>(left + x * stepX);
            const int x1 = std::max(x0 + 1, static_cast<int>(left + (x + 1) * stepX));
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t count = 0;
            for (int sy = y0; sy < y1 && sy < backdrop->height(); ++sy)
                for (int sx = x0; sx < x1 && sx < backdrop->width(); ++sx) {
                    const uint8_t* px = in + (size_t(sy) * backdrop->width() + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += px[c];
                    ++count;
                }
            uint8_t* dst = out + (size_t(y) * kArenaPictureWidth + x) * 4;
            // Adding half the count rounds to the nearest: a sum of 10 over 4 pixels gives 3, not
            // 2.
            for (int c = 0; c < 4; ++c)
                dst[c] = static_cast<uint8_t>(count ? (sum[c] + count / 2) / count : 0);
        }
    }
    image->Touch();
    return engine::Sprite::FromImage(image, 100.0f);
}

}  // namespace Brawlmere
