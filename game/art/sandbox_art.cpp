/*
 * Paints three pictures, a brain, a loose bit of it and a zombie's face, and registers a painter
 * for each under its name. Each painter fills shapes onto a canvas from back to front, so the
 * order of the Fill calls decides what covers what. The brain pictures share one scale, while the
 * face uses the body's scale and is laid out from the centre of the head's circle.
 */
#include "game/art/sandbox_art.hpp"

#include <cmath>

#include "game/art/art_noise.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/picture_canvas.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kBrainPink{0.93f, 0.58f, 0.64f, 1.0f};
constexpr Color kBrainFold{0.72f, 0.33f, 0.42f, 1.0f};
constexpr Color kBrainLight{1.0f, 0.80f, 0.83f, 1.0f};

// A brain from the side: two lobes over a small stem, folds drawn as wavy grooves.
engine::Sprite PaintBrain() {
    art::PictureCanvas canvas(72, 60);
    const art::Shape lobes =
        art::Union(art::Ellipse({36, 34}, {30, 21}), art::Ellipse({50, 24}, {16, 12}));
    const art::Shape stem = art::Capsule({40, 12}, {44, 4}, 5.0f);
    // The ink goes down first, 2.5 px larger than lobes and stem together, so it shows as one rim
    // with no line between them.
    canvas.Fill(art::Grow(art::Union(lobes, stem), 2.5f), art::kFighterInk);
    canvas.Fill(stem, kBrainFold);
    canvas.Fill(lobes, [&](Vec2 p) {
        // Light from above: the crown pales, the underside darkens.
        const float t = std::clamp((p.y - 14.0f) / 40.0f, 0.0f, 1.0f);
        // The pink's share rises from 0.55 at y = 14 to 1 at y = 54, close to the bottom and top
        // of the lobes.
        return art::Mix(kBrainFold, kBrainPink, 0.55f + 0.45f * t);
    });
    // The folds: wavy grooves across the lobes, and the line between the halves.
    for (int row = 0; row < 4; ++row) {
        // Rows at y 18, 26, 34 and 42.
        const float y = 18.0f + 8.0f * static_cast<float>(row);
        for (int i = 0; i < 7; ++i) {
            const float x0 = 8.0f + 9.0f * static_cast<float>(i);
            // Neighbouring strokes slope opposite ways, and so do the strokes above and below,
            // which turns straight pieces into waves.
            const float wobble = (i + row) % 2 ? 3.0f : -3.0f;
            // The last strokes start at x = 62 and run past the lobes, so the intersection keeps
            // them off the ink rim.
            const art::Shape groove =
                art::Intersect(art::Capsule({x0, y}, {x0 + 7.0f, y + wobble}, 1.2f), lobes);
            canvas.Fill(groove, kBrainFold);
        }
    }
    canvas.Fill(art::Intersect(art::Capsule({10, 36}, {62, 40}, 1.4f), lobes), kBrainFold);
    canvas.Fill(art::Ellipse({26, 46}, {9, 4}), art::WithAlpha(kBrainLight, 0.8f));
    return canvas.ToSprite(kBrainPixelsPerUnit);
}

engine::Sprite PaintBrainBit() {
    // Just large enough: with its ink the bit spans x 1 to 18.5.
    art::PictureCanvas canvas(20, 16);
    const art::Shape bit = art::Union(art::Circle({8, 8}, 5.5f), art::Circle({13, 7}, 4.0f));
    canvas.Fill(art::Grow(bit, 1.5f), art::kFighterInk);
    canvas.Fill(bit, kBrainPink);
    canvas.Fill(art::Capsule({5, 9}, {11, 6}, 0.9f), kBrainFold);
    return canvas.ToSprite(kBrainPixelsPerUnit);
}

// The face over the head's circle (47 px across in the head's frame): sunken, mismatched eyes,
// a torn mouth with a few teeth, stitches across the cheek.
engine::Sprite PaintZombieFace() {
    // The head's 47 px plus the body pictures' margin on both sides, so that `c` is the centre of
    // the head's circle.
    const int size = 47 + 2 * kBodyPictureMargin;
    art::PictureCanvas canvas(size, size);
    const Vec2 c{size * 0.5f, size * 0.5f};
    const Color socket{0.16f, 0.20f, 0.14f, 0.85f};
    const Color eye{0.93f, 0.95f, 0.62f, 1.0f};
    const Color mouth{0.22f, 0.06f, 0.08f, 1.0f};
    // Facing +x: the eyes sit right of centre.
    canvas.Fill(art::Ellipse(c + Vec2{6, 6}, {6.5f, 5.5f}), socket);
    canvas.Fill(art::Ellipse(c + Vec2{15, 4}, {4.5f, 4.0f}), socket);
    // The eyes differ in size and height, and just the nearer one gets a pupil below.
    canvas.Fill(art::Circle(c + Vec2{6.5f, 5.5f}, 2.6f), eye);
    canvas.Fill(art::Circle(c + Vec2{15, 3.5f}, 1.6f), eye);
    canvas.Fill(art::Circle(c + Vec2{7.2f, 5.0f}, 1.0f), art::kFighterInk);
    const art::Shape jaw =
        art::Polygon({c + Vec2{2, -8}, c + Vec2{18, -5}, c + Vec2{16, -12}, c + Vec2{6, -14}});
    canvas.Fill(art::Grow(jaw, 1.0f), art::kFighterInk);
    canvas.Fill(jaw, mouth);
    for (int i = 0; i < 3; ++i) {
        // Teeth at 6, 10 and 14 px from the centre, the middle one hanging 1.5 px lower.
        const float x = 6.0f + 4.0f * static_cast<float>(i);
        canvas.Fill(
            art::RoundedBox({c.x + x, c.y - 8.5f - (i == 1 ? 1.5f : 0.0f), 2.2f, 2.6f}, 0.6f),
            Color{0.92f, 0.9f, 0.74f, 1.0f});
    }
    canvas.Fill(art::Capsule(c + Vec2{-8, -1}, c + Vec2{-1, -6}, 0.8f), art::kFighterInk);
    for (int i = 0; i < 3; ++i) {
        // Steps down along the scar drawn above, from (-7, -1.5) to (-2, -4.9), so that the short
        // slanted stitches cross it.
        const Vec2 at =
            c + Vec2{-7.0f + 2.5f * static_cast<float>(i), -1.5f - 1.7f * static_cast<float>(i)};
        canvas.Fill(art::Capsule(at + Vec2{-1.2f, -1.2f}, at + Vec2{1.2f, 1.2f}, 0.5f),
                    art::kFighterInk);
    }
    // The body's scale, not the brain's, since this picture lies over the head.
    return canvas.ToSprite(kBodyPixelsPerUnit);
}

}  // namespace

void RegisterSandboxArt(ArtRegistry& registry) {
    registry.Register(std::string(kBrainPicture), PaintBrain);
    registry.Register(std::string(kBrainBitPicture), PaintBrainBit);
    registry.Register(std::string(kZombieFacePicture), PaintZombieFace);
}

}  // namespace Brawlmere
