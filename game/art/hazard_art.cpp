#include "game/art/hazard_art.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/art_noise.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/emoji_art.hpp"

namespace Brawlmere {

namespace {

using art::PictureCanvas;
using engine::Color;
using engine::Vec2;

constexpr Color kInk = art::kFighterInk;
constexpr float kPixelsPerUnit = 160.0f;

// A furry purple ball that is mostly mouth, with two bulging eyes and stubby wings; it faces +x.
engine::Sprite PaintEater() {
    PictureCanvas canvas(64, 64);
    const Vec2 c{30, 30};
    const Color fur = Color::Hex(0x7B3FB5);
    // Tufts around the edge make it fuzzy rather than round.
    art::Shape body = art::Circle(c, 19.0f);
    for (int i = 0; i < 14; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / 14.0f;
        body = art::Union(std::move(body),
                          art::Circle(c + Vec2{std::cos(a), std::sin(a)} * 18.0f, 4.2f));
    }
    for (const float side : {-1.0f, 1.0f}) {
        const art::Shape wing = art::Ellipse({24.0f + side * 4.0f, 52.0f}, {6.0f, 9.0f});
        canvas.Fill(art::Grow(wing, 1.8f), kInk);
        canvas.Fill(wing, Color{0.85f, 0.95f, 1.0f, 0.85f});
    }
    canvas.Fill(art::Grow(body, 2.2f), kInk);
    canvas.Fill(body, [c, fur](Vec2 p) {
        const float light =
            1.15f - 0.5f * std::clamp((p - c - Vec2{-6, 6}).Length() / 26.0f, 0.0f, 1.0f);
        const float fuzz = 0.9f + 0.2f * art::Fractal(17, p.x * 0.4f, p.y * 0.4f, 2);
        return art::Shade(fur, light * fuzz);
    });
    // The mouth: a wide wedge opening forward, lined with teeth.
    const art::Shape mouth = art::Polygon({{22, 26}, {52, 36}, {52, 14}});
    canvas.Fill(art::Grow(mouth, 1.6f), kInk);
    canvas.Fill(mouth, Color::Hex(0x5A0F24));
    canvas.Fill(art::Ellipse({42, 22}, {6, 3}), Color::Hex(0xE2557A));
    for (int i = 0; i < 4; ++i) {
        const float x = 30.0f + static_cast<float>(i) * 6.0f;
        const float topY = 28.6f + (x - 22.0f) * (10.0f / 30.0f);
        const float lowY = 24.0f - (x - 22.0f) * (10.0f / 30.0f);
        canvas.Fill(art::Polygon({{x - 2.6f, topY}, {x + 2.6f, topY + 0.9f}, {x, topY - 5.0f}}),
                    Color::White());
        canvas.Fill(art::Polygon({{x - 2.6f, lowY}, {x + 2.6f, lowY - 0.9f}, {x, lowY + 4.5f}}),
                    Color::White());
    }
    for (const Vec2 eye : {Vec2{30, 42}, Vec2{41, 41}}) {
        canvas.Fill(art::Circle(eye, 6.6f), kInk);
        canvas.Fill(art::Circle(eye, 5.0f), Color::White());
        canvas.Fill(art::Circle(eye + Vec2{1.8f, -0.6f}, 2.4f), kInk);
    }
    return canvas.ToSprite(kPixelsPerUnit);
}

// A soft white tongue of flame, pointing up; the particles tint it.
engine::Sprite PaintFlame() {
    PictureCanvas canvas(32, 32);
    canvas.FillAll([](Vec2 p) {
        const Vec2 q{(p.x - 16.0f) / 11.0f, (p.y - 13.0f) / 11.0f};
        // A drop: round at the bottom, drawn out to a point on top.
        const float widen = q.y > 0.0f ? 1.0f + q.y * 1.3f : 1.0f;
        const float d = std::sqrt(q.x * q.x * widen * widen + q.y * q.y * (q.y > 0 ? 0.35f : 1.0f));
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        return Color{1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)};
    });
    return canvas.ToSprite(64.0f);
}

// A round glow, brightest in the middle.
engine::Sprite PaintGlow() {
    PictureCanvas canvas(32, 32);
    canvas.FillAll([](Vec2 p) {
        const float d = std::clamp((p - Vec2{16, 16}).Length() / 15.0f, 0.0f, 1.0f);
        const float a = (1.0f - d) * (1.0f - d);
        return Color{1.0f, 1.0f, 1.0f, a};
    });
    return canvas.ToSprite(64.0f);
}

// The lightning field: a pale blue haze around a white-hot core, with a ring at its edge.
engine::Sprite PaintLightningOrb() {
    PictureCanvas canvas(128, 128);
    const Vec2 c{64, 64};
    canvas.FillAll([c](Vec2 p) {
        const float d = std::clamp((p - c).Length() / 62.0f, 0.0f, 1.0f);
        const float haze = 0.28f * (1.0f - d) * (1.0f - d);
        const float core = std::pow(std::clamp(1.0f - d * 4.5f, 0.0f, 1.0f), 1.5f);
        const float ring = std::exp(-std::pow((d - 0.86f) * 18.0f, 2.0f)) * 0.35f;
        const Color blue{0.55f, 0.8f, 1.0f, 1.0f};
        const Color color = art::Mix(blue, Color::White(), core);
        return art::WithAlpha(color, std::clamp(haze + ring + core, 0.0f, 1.0f));
    });
    return canvas.ToSprite(kPixelsPerUnit);
}

}  // namespace

void RegisterHazardArt(ArtRegistry& registry) {
    registry.Register(kEaterPicture, PaintEater);
    registry.Register(kFlamePicture, PaintFlame);
    registry.Register(kGlowPicture, PaintGlow);
    registry.Register(kLightningOrbPicture, PaintLightningOrb);
    for (int i = 0; i < kEmojiCount; ++i)
        registry.Register(EmojiPicture(i), [i] { return PaintEmojiBubble(i); });
}

}  // namespace Brawlmere
