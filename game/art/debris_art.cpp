/*
 * Paints one small debris picture from a material number, a surface and a piece number. The
 * material picks the kind of shape, and the piece number varies its size, corners or slant. Most
 * shapes start as a seeded ragged polygon from Chunk and go through Solid, which inks and fills
 * them; sparks, grass and glass fill the canvas directly with colours of their own.
 */
#include "game/art/debris_art.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/art_noise.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/material_surface.hpp"

namespace Brawlmere {

namespace {

using art::Mix;
using engine::Color;
using engine::Vec2;
using enum art::MaterialCode;

constexpr int kSize = 24;
constexpr Vec2 kCentre{kSize * 0.5f, kSize * 0.5f};

// A ragged outline around the centre: `corners` points at radii scaled by `stretch`.
art::Shape Chunk(uint32_t seed, int corners, Vec2 stretch, float jitter) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        // Corners go round in order, each pushed on from its even step by half a step times its
        // hash. The radius draws from seed + 1, so that angle and radius don't vary together.
        const float a = 6.2832f * (static_cast<float>(i) + art::Hash(seed, i) * 0.5f) / corners;
        const float r = 1.0f - jitter * art::Hash(seed + 1, i);
        points.push_back(kCentre + Vec2{std::cos(a) * stretch.x * r, std::sin(a) * stretch.y * r});
    }
    return art::Polygon(std::move(points));
}

void Solid(art::PictureCanvas& canvas, const art::Shape& shape, art::MaterialSurface surface,
           float inkAlpha = 1.0f) {
    // Ink goes down first, 1.2 px larger than the shape, and the fill then covers all but that
    // rim.
    canvas.Fill(art::Grow(shape, 1.2f), art::WithAlpha(art::kFighterInk, inkAlpha));
    // Sampling at three times the pixel position fits 72 units of the surface's pattern into the
    // 24 px picture.
    canvas.Fill(shape, [surface](Vec2 p) { return surface(p * 3.0f); });
}

Color WhitePlastic(Vec2 p) {
    // Shades from grey at the bottom right to white at the top left: (24, 0) gives -0.1, clamped
    // to 0, the centre 0.5, and (0, 24) gives 1.1, clamped to 1.
    return Mix(Color::Hex(0xDADDE2), Color::White(),
               std::clamp((p.y - p.x) / 40.0f + 0.5f, 0.0f, 1.0f));
}

}  // namespace

engine::Sprite PaintDebris(int materialCode, art::MaterialSurface surface, int piece) {
    // An unknown number takes wood's shape and seed, but the caller's surface is still the one
    // painted.
    const int code = materialCode >= 0 && materialCode < 9 ? materialCode : kWood;
    const int n = std::clamp(piece, 0, kDebrisPieces - 1);
    // Pieces stay below 16, so no two code and piece pairs share a seed. The factor 7 also keeps
    // seed + 1 clear of the next piece: code 2 gives 227 for piece 0 and 234 for piece 1.
    const uint32_t seed = static_cast<uint32_t>(code * 16 + n) * 7u + 3u;
    art::PictureCanvas canvas(kSize, kSize);
    switch (code) {
        case kWood:
            // Splinters: long and thin, pointed at both ends.
            Solid(canvas, Chunk(seed, 6, {9.5f - n, 2.6f + 0.4f * n}, 0.35f), surface);
            break;
        case kMetal:
            if (n < 2) {
                const art::Shape plate = Chunk(seed, 5, {6.5f, 5.0f}, 0.25f);
                Solid(canvas, plate, surface);
                canvas.Fill(art::Circle(kCentre, 1.3f), Color::Hex(0x4E555E));
            } else {
                // A spark: a hot streak with a glow.
                const Vec2 a = kCentre + Vec2{-8, -2.0f + n}, b = kCentre + Vec2{8, 2.0f - n};
                // Piece 2 is a level streak, while piece 3 falls from 1 px above the centre to 1
                // px below. The layers go from wide to narrow, since a later fill covers the
                // earlier one.
                canvas.Fill(art::Capsule(a, b, 3.2f), Color::Hex(0xFFB020, 0.35f));
                canvas.Fill(art::Capsule(a, b, 1.6f), Color::Hex(0xFFD660));
                canvas.Fill(art::Capsule(a * 0.5f + b * 0.5f, b, 0.8f), Color::Hex(0xFFFBEA));
            }
            break;
        case kGrass: {
            // Blades, curved a little.
            const float lean = (n % 2 == 0 ? 1.0f : -1.0f) * (2.0f + n);
            // The lean alternates sides and grows with the piece: 2, -3, 4, -5 px, putting the tip
            // at x 14, 9, 16 and 7.
            const art::Shape blade = art::Polygon({{kCentre.x - 2.2f, 2},
                                                   {kCentre.x + 2.2f, 2},
                                                   {kCentre.x + 1.2f + lean * 0.5f, 13},
                                                   {kCentre.x + lean, kSize - 2.0f},
                                                   {kCentre.x - 1.0f + lean * 0.5f, 13}});
            canvas.Fill(art::Grow(blade, 1.0f), Color::Hex(0x23481A));
            canvas.Fill(blade, [](Vec2 p) {
                return Mix(Color::Hex(0x3F7F2A), Color::Hex(0x86CC52), p.y / kSize);
            });
            break;
        }
        case kRubber:
            Solid(canvas, art::Grow(Chunk(seed, 7, {5.0f, 4.0f}, 0.3f), 1.5f), surface);
            break;
        case kPlastic:
            Solid(canvas, Chunk(seed, 4 + n % 2, {7.5f, 4.5f}, 0.4f), WhitePlastic);
            break;
        case kGlass: {
            const art::Shape shard = Chunk(seed, 3 + n % 2, {8.5f, 6.0f}, 0.3f);
            canvas.Fill(art::Grow(shard, 1.0f), Color::Hex(0x2B4A58, 0.8f));
            canvas.Fill(shard, Color{0.78f, 0.93f, 0.98f, 0.55f});
            // The glint is a fixed diagonal stroke, cut to the shard so that it can't spill past
            // the ragged edge.
            canvas.Fill(art::Intersect(art::Capsule({4, 10}, {14, 18}, 1.3f), shard),
                        Color{1, 1, 1, 0.9f});
            break;
        }
        case kRock:
            Solid(canvas, Chunk(seed, 6 + n % 3, {6.0f + n * 0.5f, 5.0f}, 0.25f), surface);
            break;
        case kCarton:
            Solid(canvas, Chunk(seed, 4, {7.5f, 6.0f}, 0.15f), surface);
            break;
        default: {  // cotton: a fluffy tuft
            art::Shape tuft = art::Circle(kCentre, 4.0f);
            // The five puffs are merged into one shape before Solid inks it; inked one by one,
            // they would show outlines inside the tuft.
            for (int i = 0; i < 5; ++i) {
                const float a = 6.2832f * i / 5 + art::Hash(seed, i);
                tuft = art::Union(std::move(tuft),
                                  art::Circle(kCentre + Vec2{std::cos(a), std::sin(a)} * 4.5f,
                                              2.6f + art::Hash(seed + 1, i) * 1.2f));
            }
            Solid(canvas, tuft, surface, 0.6f);
            break;
        }
    }
    return canvas.ToSprite(kDebrisPixelsPerUnit);
}

}  // namespace Brawlmere
