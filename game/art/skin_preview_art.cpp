/*
 * Composes a small picture of a standing fighter from separate body part sprites. For each joint,
 * back to front, the wooden part and then its clothing are shrunk into a float buffer, which is
 * finally turned into an 8-bit image. The wooden parts are shared by all previews, while the
 * clothing is painted anew for each call.
 */
#include "game/art/skin_preview_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/art/body_part_art.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/channel_byte.hpp"
#include "game/art/skin_clothing_art.hpp"

namespace Brawlmere {

namespace {

using engine::Vec2;
using enum SkinPart;

// The standing fighter's joints in body pixels, soles at 0, drawn back to front.
struct Placed {
    SkinPart part;
    Vec2 joint;
};
// The order decides what covers what: the back limbs come first, then the torso and head, then the
// front leg and arm.
constexpr Placed kStanding[] = {
    {BackUpperArm, {-4, 195}}, {BackForearm, {-4, 157}},  {BackHand, {-4, 121}},
    {BackThigh, {-3, 108}},    {BackShin, {-3, 61}},      {BackFoot, {-3, 14}},
    {Hips, {0, 113}},          {Spine, {0, 122}},         {Chest, {0, 157}},
    {Neck, {0, 201}},          {BackHead, {0, 212}},      {Face, {0, 212}},
    {FrontHead, {0, 212}},     {FrontThigh, {3, 108}},    {FrontShin, {3, 61}},
    {FrontFoot, {3, 14}},      {FrontUpperArm, {5, 195}}, {FrontForearm, {5, 157}},
    {FrontHand, {5, 121}},
};

constexpr float kScale = 0.42f;  // preview pixels per body pixel
// Where body pixel (0, 0) lands in the preview, with y up. The head joint at 212 therefore sits at
// 8 + 212 * 0.42, about 97 of 128.
constexpr Vec2 kFeet{64.0f, 8.0f};

struct Buffer {
    // Four floats a pixel, colour premultiplied by alpha, with the top row first; Draw works with
    // y up and flips the row when it writes.
    std::vector<float> px =
        std::vector<float>(size_t(kSkinPreviewSize) * kSkinPreviewSize * 4, 0.0f);

    // Lays a whole-image sprite over the buffer, scaled down about its pivot (premultiplied,
    // sampled with a box over the source pixels each preview pixel covers).
    void Draw(const engine::Sprite& sprite, Vec2 at) {
        if (!sprite.valid()) return;
        const engine::Image& image = *sprite.texture;
        const float w = sprite.rect.width, h = sprite.rect.height;
        // The pivot is a fraction of the sprite's size, so this is the bottom left corner of the
        // shrunken sprite, placed so that its pivot falls on the joint.
        const Vec2 origin = at - Vec2{sprite.pivot.x * w, sprite.pivot.y * h} * kScale;
        const int x0 = std::max(0, static_cast<int>(std::floor(origin.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(origin.y)));
        const int x1 =
            std::min(kSkinPreviewSize, static_cast<int>(std::ceil(origin.x + w * kScale)));
        const int y1 =
            std::min(kSkinPreviewSize, static_cast<int>(std::ceil(origin.y + h * kScale)));
        // About 2.38 source pixels to a preview pixel, so the loops below take samples at 0.5 and
        // 1.5 on each axis, four in all.
        const float step = 1.0f / kScale;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Source pixels under this preview pixel, rows counted from the bottom.
                const float u0 = (x - origin.x) * step, v0 = (y - origin.y) * step;
                float sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (float v = v0 + 0.5f; v < v0 + step; v += 1.0f)
                    for (float u = u0 + 0.5f; u < u0 + step; u += 1.0f) {
                        // Counted before the bounds check, so samples off the sprite act as clear
                        // ones and its border fades: with two of four samples inside and opaque,
                        // alpha is 0.5.
                        ++count;
                        if (u < 0 || v < 0 || u >= w || v >= h) continue;
                        const int sx = static_cast<int>(u);
                        const int sy = image.height() - 1 - static_cast<int>(v);
                        const uint8_t* p = image.data() + (size_t(sy) * image.width() + sx) * 4;
                        const float a = p[3] / 255.0f;
                        // Weighting by alpha keeps the hidden colour of clear pixels from bleeding
                        // into the edges.
                        sum[0] += p[0] / 255.0f * a;
                        sum[1] += p[1] / 255.0f * a;
                        sum[2] += p[2] / 255.0f * a;
                        sum[3] += a;
                    }
                if (count == 0 || sum[3] <= 0.0f) continue;
                float* d = &px[(size_t(kSkinPreviewSize - 1 - y) * kSkinPreviewSize + x) * 4];
                const float a = sum[3] / count;
                // Source over destination. It needs no separate case for alpha because both sides
                // are premultiplied.
                for (int k = 0; k < 4; ++k) d[k] = sum[k] / count + d[k] * (1.0f - a);
            }
    }

    engine::ImagePtr ToImage() const {
        auto image = std::make_shared<engine::Image>(kSkinPreviewSize, kSkinPreviewSize);
        uint8_t* out = image->data();
        for (size_t i = 0; i < px.size(); i += 4) {
            const float a = std::clamp(px[i + 3], 0.0f, 1.0f);
            // Undoes the premultiplying, as the image holds straight colour; a clear pixel gets 0
            // instead of a division by zero.
            const float un = a > 0.0f ? 1.0f / a : 0.0f;
            for (int k = 0; k < 3; ++k) out[i + k] = art::ChannelByte(px[i + k] * un);
            out[i + 3] = art::ChannelByte(a);
        }
        image->Touch();
        return image;
    }
};

// The wooden figure every preview dresses, painted once (on whichever thread asks first).
const std::array<engine::Sprite, kSkinPartCount>& WoodenFigure() {
    static const std::array<engine::Sprite, kSkinPartCount> figure = [] {
        std::array<engine::Sprite, kSkinPartCount> parts;
        // The index doubles as the part's number, so SkinPart must count from 0 without gaps for
        // the lookup in PaintSkinPreview to find the right sprite.
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i] = PaintBodyPart(art::kWood, art::WoodSurface, static_cast<SkinPart>(i));
        return parts;
    }();
    return figure;
}

}  // namespace

engine::Sprite PaintSkinPreview(int skin) {
    Buffer buffer;
    for (const Placed& placed : kStanding) {
        const Vec2 at = kFeet + placed.joint * kScale;
        buffer.Draw(WoodenFigure()[static_cast<size_t>(placed.part)], at);
        // Clothing goes on before the next part is drawn, so a nearer limb covers the sleeve
        // behind it. The check saves painting and blending a clear picture for bare parts.
        if (SkinDresses(skin, placed.part)) buffer.Draw(PaintSkinPart(skin, placed.part), at);
    }
    return engine::Sprite::FromImage(buffer.ToImage());
}

}  // namespace Brawlmere
