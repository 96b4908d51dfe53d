/*
 * Paints the rope, droplet and stain pictures in white and greys, so a tint keeps their shading,
 * and registers them by name. Stains come in several shapes, each seeded by its number;
 * JuiceStainPicture gives the name under which a shape is both registered and looked up. The
 * pivots matter to whoever places them: the rope hangs on its end and the stain on the middle of
 * its puddle.
 */
#include "game/art/effect_art.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/art_noise.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

std::string JuiceStainPicture(int shape) {
    // A number out of range still gives a registered name: with three shapes, 5 becomes 2 and -1
    // becomes 0.
    return "Effect/Juice Stain/" + std::to_string(std::clamp(shape, 0, kJuiceStainShapes - 1));
}

engine::Sprite PaintRope() {
    // A twisted cord: two strands crossing, drawn along y; the rope's x scale thins it.
    constexpr int kWidth = 12, kLength = 96;
    art::PictureCanvas canvas(kWidth, kLength);
    canvas.Fill(art::RoundedBox({1.0f, 0.0f, kWidth - 2.0f, static_cast<float>(kLength)}, 4.0f),
                art::Shade(kWhite, 0.55f));
    canvas.Fill(art::RoundedBox({2.5f, 0.0f, kWidth - 5.0f, static_cast<float>(kLength)}, 3.0f),
                [](Vec2 p) {
                    // Light and dark bands slanting across, as the strands wind round.
                    const float band = 0.5f + 0.5f * std::sin((p.y + p.x * 1.4f) * 0.8f);
                    // The sine repeats about every 8 px along the rope, which gives some twelve
                    // bands over its length.
                    return art::Mix(art::Shade(kWhite, 0.72f), kWhite, band);
                });
    // Dividing by the length makes the rope one unit long; its 12 px width is then 0.125 units
    // before scaling.
    engine::Sprite sprite = canvas.ToSprite(static_cast<float>(kLength));
    sprite.pivot = {0.5f, 0.0f};
    return sprite;
}

engine::Sprite PaintJuiceDroplet() {
    constexpr int kSize = 12;
    art::PictureCanvas canvas(kSize, kSize);
    const Vec2 c{kSize * 0.5f, kSize * 0.5f};
    canvas.Fill(art::Circle(c, 5.0f), art::Shade(kWhite, 0.7f));
    // Moved half a pixel up and left, which leaves the grey rim about 0.3 px wide there and 1.7 px
    // at the lower right.
    canvas.Fill(art::Circle(c + Vec2{-0.5f, 0.5f}, 4.0f), kWhite);
    canvas.Fill(art::Circle(c + Vec2{-1.6f, 1.6f}, 1.3f), Color{1.0f, 1.0f, 1.0f, 1.0f});
    // At the body's resolution the droplet is as wide as a finger.
    return canvas.ToSprite(kBodyPixelsPerUnit);
}

engine::Sprite PaintJuiceStain(int shape) {
    // A flat puddle seen from the side, with a few splashes beside it.
    constexpr int kWidth = 48, kHeight = 14;
    art::PictureCanvas canvas(kWidth, kHeight);
    // Steps of 31 keep the offsets up to seed + 13 clear of the next shape's seeds.
    const uint32_t seed = 7100u + static_cast<uint32_t>(shape) * 31u;
    // The centre is 5.9 px up and the inked puddle reaches at most 5 px below it, so its bottom
    // isn't cut off.
    const Vec2 c{kWidth * 0.5f, kHeight * 0.42f};
    std::vector<Vec2> outline;
    constexpr int kCorners = 18;
    for (int i = 0; i < kCorners; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / kCorners;
        const float r = 0.75f + 0.25f * art::Hash(seed, i);
        outline.push_back(c + Vec2{std::cos(a) * 17.0f * r, std::sin(a) * 4.2f * r});
    }
    const art::Shape puddle = art::Polygon(std::move(outline));
    canvas.Fill(art::Grow(puddle, 0.8f), art::Shade(kWhite, 0.72f));
    canvas.Fill(puddle, kWhite);
    for (int i = 0; i < 3; ++i) {
        // Splashes 0 and 2 fall on the left, splash 1 on the right.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = c.x + side * (19.0f + 3.0f * art::Hash(seed + 5, i));
        const float y = c.y + (art::Hash(seed + 9, i) - 0.5f) * 4.0f;
        canvas.Fill(art::Circle({x, y}, 1.2f + art::Hash(seed + 13, i)), kWhite);
    }
    engine::Sprite sprite = canvas.ToSprite(kBodyPixelsPerUnit);
    // The same 0.42 as the puddle's centre; change both together, or the stain shifts off the spot
    // it is placed on.
    sprite.pivot = {0.5f, 0.42f};
    return sprite;
}

void RegisterEffectArt(ArtRegistry& registry) {
    registry.Register(kRopePicture, [] { return PaintRope(); });
    registry.Register(kJuiceDropletPicture, [] { return PaintJuiceDroplet(); });
    for (int shape = 0; shape < kJuiceStainShapes; ++shape)
        registry.Register(JuiceStainPicture(shape), [shape] { return PaintJuiceStain(shape); });
}

}  // namespace Brawlmere
