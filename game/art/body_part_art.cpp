/*
 * Paints one body part of a fighter in one of nine materials, on a canvas the size of the part's
 * frame. Limbs, trunk and back head go through PaintBody: ink outline, material surface, shading,
 * then details of the material. The face is eyes and mouth alone, and the front head only shine
 * and an ornament, so these two carry no surface of their own. The material code picks both the
 * gloss and the details, and y grows upwards throughout.
 */
#include "game/art/body_part_art.hpp"

#include <cmath>

#include "game/art/art_noise.hpp"
#include "game/art/art_shapes.hpp"
#include "game/art/body_part_shape.hpp"
#include "game/art/material_surface.hpp"

namespace Brawlmere {

namespace {

using art::Mix;
using engine::Color;
using engine::Vec2;
using enum art::MaterialCode;

// How shiny each material is: the strength of the light stripe and of the head's sheen.
constexpr float kGloss[] = {0.18f, 0.55f, 0.15f, 0.30f, 0.55f, 0.70f, 0.10f, 0.08f, 0.08f};

// A pale grey with a soft, slanted band of near white around the line y = 70 + 0.35x; the band
// fades over about 14 units to each side.
Color WhitePlastic(Vec2 p) {
    const float gloss = std::exp(-std::pow((p.y - p.x * 0.35f - 70.0f) / 14.0f, 2.0f));
    return Mix(Color::Hex(0xE4E6EA), Color::White(), gloss * 0.8f);
}

bool IsHead(SkinPart part) {
    return part == SkinPart::BackHead || part == SkinPart::FrontHead || part == SkinPart::Face;
}

void PaintBody(art::PictureCanvas& canvas, const BodyPartFrame& frame, int code,
               art::MaterialSurface materialSurface, SkinPart part) {
    // Plastic ignores the surface passed in and uses the plain white one above.
    const art::MaterialSurface surface = code == kPlastic ? WhitePlastic : materialSurface;
    const art::Shape body = art::BodyPartShape(frame);
    const float glassInk = code == kGlass ? 0.75f : 1.0f;
    // The ink goes down first as the body grown by 2; the body painted over it leaves just that
    // rim visible as the outline. Glass gets a fainter one.
    canvas.Fill(art::Grow(body, 2.0f), art::WithAlpha(art::kFighterInk, glassInk));
    // The tile's pattern at twice the density, shifted per part so neighbours differ.
    const float shift = static_cast<float>(static_cast<int>(part)) * 17.0f;
    canvas.Fill(body, [surface, shift](Vec2 p) {
        return surface({p.x * 1.7f + shift, p.y * 1.7f});
    });

    // Round shading: light from the upper front, the rim darker.
    const auto distance = body.distance;
    // Half the shorter side, so depth below runs from 0 at the outline to 1 about where a limb is
    // thickest.
    const float radius = std::min(frame.bodyWidth, frame.bodyHeight) * 0.5f;
    const Vec2 c = frame.centre();
    const float gloss = kGloss[code];
    canvas.Fill(body, [distance, radius, c, gloss](Vec2 p) {
        const float depth = std::clamp(-distance(p) / radius, 0.0f, 1.0f);
        const float rim = (1.0f - depth) * (1.0f - depth);
        // 1 at one radius left of the centre, 0.5 on it and 0 at one radius to the right, so the
        // light stripe shows on the left side.
        const float side = std::clamp((c.x - p.x) / radius * 0.5f + 0.5f, 0.0f, 1.0f);
        // The stripe follows the outline at a little over half depth, because it is measured from
        // the distance and not from x or y.
        const float stripe = std::exp(-std::pow((depth - 0.55f) / 0.18f, 2.0f)) * side;
        // Each pixel gets either light or shade, whichever is stronger. On the centre line at
        // depth 0.55 the shade is 0.07: a gloss of 0.55 gives 0.28 and wins, a gloss of 0.08 gives
        // 0.04 and the pixel is darkened.
        if (stripe * gloss > rim * 0.35f) return Color{1, 1, 1, stripe * gloss};
        return Color{0, 0, 0, rim * 0.35f};
    });

    Vec2 a, b;
    // Fills in the two ends of the part's bone. The details below are placed between them, so they
    // follow the part however long it is or whichever way it lies.
    art::BodyPartBone(frame, a, b);
    switch (code) {
        case kWood:
            // A knot somewhere along the grain.
            if (frame.bodyWidth >= 11) {
                // The hash depends on the part alone, so the knot keeps its place, between 0.3 and
                // 0.7 of the way along, each time the part is painted.
                const Vec2 k = Vec2::Lerp(a, b, 0.3f + 0.4f * art::Hash(5, static_cast<int>(part)));
                const float r = std::min(3.2f, radius * 0.45f);
                canvas.Fill(art::Outline(art::Ellipse(k, {r * 0.8f, r * 1.3f}), 1.1f),
                            Color::Hex(0x6B4220, 0.9f));
                canvas.Fill(art::Ellipse(k, {r * 0.3f, r * 0.5f}), Color::Hex(0x5A3518, 0.9f));
            }
            break;
        case kMetal:
            // Rivets at the ends of the plate.
            if (frame.bodyWidth >= 11 && !IsHead(part))
                for (const Vec2 e : {a, b}) {
                    // A dark disc with a small light one shifted up and left, matching the side
                    // the stripe is on.
                    canvas.Fill(art::Circle(e, 1.8f), Color::Hex(0x5C646E));
                    canvas.Fill(art::Circle(e + Vec2{-0.5f, 0.5f}, 0.9f), Color::Hex(0xE8ECF0));
                }
            break;
        case kGrass:
            // Blades poking out of the outline.
            for (int i = 0; i < 7; ++i) {
                // One number sets both the blade's place along the bone and its length, so blades
                // nearer the second end reach higher.
                const float t = art::Hash(31, static_cast<int>(part), i);
                const Vec2 base = Vec2::Lerp(a, b, t);
                const float sideSign = (i % 2 == 0) ? -1.0f : 1.0f;
                // The blade starts one unit inside the half width, so that its foot overlaps the
                // body and leaves no gap.
                const Vec2 root = base + Vec2{sideSign * (radius - 1.0f), 0};
                const Vec2 tip = root + Vec2{sideSign * 3.5f, 2.5f + 2.0f * t};
                canvas.Fill(art::Polygon({root + Vec2{0, -1.6f}, root + Vec2{0, 1.6f}, tip}),
                            Color::Hex(0x4E9A32));
            }
            break;
        case kCotton:
            // A stitched seam down the part.
            if (!IsHead(part) || part == SkinPart::BackHead) {
                // A head gets a straight vertical seam through its centre, kept 3 units inside the
                // half size; other parts follow their bone.
                const Vec2 from = IsHead(part) ? Vec2{c.x, c.y - radius + 3} : a;
                const Vec2 to = IsHead(part) ? Vec2{c.x, c.y + radius - 3} : b;
                const float len = Vec2::Distance(from, to);
                for (float s = 0; s <= len; s += 4.0f) {
                    // With both ends in one place the loop still runs once, and the check keeps it
                    // from dividing zero by zero.
                    const Vec2 p = len > 0 ? Vec2::Lerp(from, to, s / len) : from;
                    canvas.Fill(art::Capsule(p + Vec2{-1.2f, -1.0f}, p + Vec2{1.2f, 1.0f}, 0.55f),
                                Color::Hex(0x8E8778));
                }
            }
            break;
        case kCarton:
            // A strip of brown tape across.
            if (!IsHead(part) && frame.bodyHeight > 20) {
                const Vec2 m = Vec2::Lerp(a, b, 0.5f);
                // The tape is 40 units wide and cut to the body's shape, so it reaches both edges
                // whatever the part's width.
                canvas.Fill(art::Intersect(body, art::RoundedBox({m.x - 20, m.y - 2.5f, 40, 5}, 0)),
                            Color::Hex(0xC9A46A, 0.85f));
            }
            break;
        default:
            break;
    }
}

// Each material's eyes: carved, bolted, sewn on, drawn in marker...
void PaintFace(art::PictureCanvas& canvas, const BodyPartFrame& frame, int code) {
    const Vec2 c = frame.centre();
    const Color ink = code == kGlass ? Color::Hex(0x1C3440) : art::kFighterInk;
    // Both eyes lie right of the centre, so the face looks to the right.
    for (const float x : {8.0f, 16.5f}) {
        const Vec2 e = c + Vec2{x, 3};
        switch (code) {
            case kWood:  // carved: dark hollows, no shine
                canvas.Fill(art::Ellipse(e, {2.6f, 3.6f}), Color::Hex(0x3A2412));
                break;
            case kMetal:  // bolts
                canvas.Fill(art::Circle(e, 3.2f), Color::Hex(0x3E454E));
                canvas.Fill(art::Circle(e, 1.6f), Color::Hex(0xE8F4FF));
                break;
            case kCotton:  // buttons, sewn on
                canvas.Fill(art::Circle(e, 3.3f), Color::Hex(0x2B2F4A));
                canvas.Fill(art::Circle(e + Vec2{-1.0f, 0}, 0.7f), Color::Hex(0xA8ACC8));
                canvas.Fill(art::Circle(e + Vec2{1.0f, 0}, 0.7f), Color::Hex(0xA8ACC8));
                break;
            case kCarton:  // drawn on in marker
                canvas.Fill(art::Capsule(e + Vec2{0, -2.8f}, e + Vec2{0, 2.8f}, 1.2f), ink);
                break;
            case kRock:  // chiselled slits
                canvas.Fill(art::Capsule(e + Vec2{-2.2f, 0.5f}, e + Vec2{2.2f, -0.5f}, 1.3f), ink);
                break;
            case kGrass:
                canvas.Fill(art::Ellipse(e, {2.6f, 3.6f}), Color::Hex(0x1E3A12));
                canvas.Fill(art::Circle(e + Vec2{0.8f, 1.4f}, 0.9f), Color::Hex(0xE8FFD0));
                break;
            case kRubber:  // big and glossy
                canvas.Fill(art::Ellipse(e, {2.9f, 3.9f}), ink);
                canvas.Fill(art::Circle(e + Vec2{0.9f, 1.5f}, 1.3f), Color::White());
                break;
            default:
                canvas.Fill(art::Ellipse(e, {2.6f, 3.6f}), ink);
                canvas.Fill(art::Circle(e + Vec2{0.8f, 1.4f}, 0.9f), Color::White());
                break;
        }
    }
    const Color mouth = code == kWood ? Color::Hex(0x3A2412) : ink;
    if (code == kCotton) {  // a stitched smile
        for (int i = 0; i < 4; ++i) {
            // Four upright stitches at 8, 10.6, 13.2 and 15.8; the outer two sit 0.8 higher, which
            // bends the row into a smile.
            const Vec2 p = c + Vec2{8.0f + i * 2.6f, -9.0f + (i == 0 || i == 3 ? 0.8f : 0.0f)};
            canvas.Fill(art::Capsule(p + Vec2{0, -1}, p + Vec2{0, 1}, 0.5f), mouth);
        }
    } else {
        canvas.Fill(art::Capsule(c + Vec2{9, -9}, c + Vec2{16, -8}, 1.1f), mouth);
    }
}

void PaintHeadSheen(art::PictureCanvas& canvas, const BodyPartFrame& frame, int code) {
    const Vec2 c = frame.centre();
    const float r = frame.bodyWidth * 0.5f;
    // A circle minus the same circle moved right and down leaves a crescent along the upper left
    // edge.
    const art::Shape cap =
        art::Subtract(art::Circle(c, r - 2.0f), art::Circle(c + Vec2{2.5f, -3.5f}, r - 2.0f));
    // Even a dull material keeps a quarter of the shine; a gloss of 0.7 raises it to 0.67.
    canvas.Fill(cap, Color{1, 1, 1, 0.25f + kGloss[code] * 0.6f});
    canvas.Fill(art::Circle(c + Vec2{-r * 0.45f, r * 0.5f}, 2.2f),
                Color{1, 1, 1, 0.3f + kGloss[code] * 0.6f});
    // What crowns each material's head.
    const Vec2 top = c + Vec2{0, r};
    switch (code) {
        case kWood:  // a twig with a leaf
            canvas.Fill(art::Capsule(top + Vec2{-1, -2}, top + Vec2{-3, 5}, 1.3f),
                        Color::Hex(0x6B4220));
            canvas.Fill(art::Grow(art::Ellipse(top + Vec2{1.5f, 5}, {4, 2}), 0.8f),
                        art::kFighterInk);
            canvas.Fill(art::Ellipse(top + Vec2{1.5f, 5}, {4, 2}), Color::Hex(0x5DAA3A));
            break;
        case kMetal:  // a row of rivets over the brow
            // Rivets at -9, -2, 5 and 12 from the centre; the outer ones sit 1.2 lower than the
            // inner ones, to follow the curve of the brow.
            for (int i = 0; i < 4; ++i)
                canvas.Fill(
                    art::Circle(c + Vec2{-9.0f + i * 7.0f, r - 5.0f - std::fabs(i - 1.5f) * 1.2f},
                                1.4f),
                    Color::Hex(0x5C646E));
            break;
        case kGrass:  // a tuft for hair
            for (int i = 0; i < 5; ++i) {
                const Vec2 root = top + Vec2{-8.0f + i * 4.0f, -2.5f};
                // The tips lean from 1 unit left of their root on the first blade to 3 units right
                // on the last, so the tuft fans out.
                canvas.Fill(art::Polygon({root + Vec2{-2, 0}, root + Vec2{2, 0},
                                          root + Vec2{1.0f + i - 2.0f, 6.5f}}),
                            Color::Hex(0x4E9A32));
            }
            break;
        case kRubber:  // the valve
            canvas.Fill(art::RoundedBox({top.x - 2.5f, top.y - 1.5f, 5, 4}, 1.5f),
                        Color::Hex(0x1E1F24));
            break;
        case kPlastic:  // the mould's seam
            // The seam runs the full width of the head and is cut to a circle just inside its
            // edge, so its ends do not stick out.
            canvas.Fill(art::Intersect(art::Capsule(c + Vec2{-r, 2}, c + Vec2{r, 6}, 0.6f),
                                       art::Circle(c, r - 1)),
                        Color::Hex(0x9A9EA6, 0.8f));
            break;
        case kRock:  // moss
            canvas.Fill(
                art::Intersect(art::Ellipse(top + Vec2{-4, -2}, {9, 4}), art::Circle(c, r - 0.5f)),
                Color::Hex(0x5E7A3A, 0.85f));
            break;
        case kCarton:  // a box flap
            canvas.Fill(art::Grow(art::Polygon({top + Vec2{-6, -1.5f}, top + Vec2{6, -1.5f},
                                                top + Vec2{8, 4}, top + Vec2{-3, 5}}),
                                  0.9f),
                        art::kFighterInk);
            canvas.Fill(art::Polygon({top + Vec2{-6, -1.5f}, top + Vec2{6, -1.5f}, top + Vec2{8, 4},
                                      top + Vec2{-3, 5}}),
                        Color::Hex(0xC9A06A));
            break;
        case kCotton:  // a seam over the crown
            for (int i = 0; i < 6; ++i) {
                // Six stitches from 0.9 to 2.25 radians, about 52 to 129 degrees, which centres
                // the seam on the top of the head.
                const float a = 0.9f + i * 0.27f;
                const Vec2 p = c + Vec2{std::cos(a), std::sin(a)} * (r - 3.5f);
                canvas.Fill(art::Capsule(p + Vec2{-1, -0.6f}, p + Vec2{1, 0.6f}, 0.5f),
                            Color::Hex(0x8E8778));
            }
            break;
        default:
            break;
    }
}

}  // namespace

engine::Sprite PaintBodyPart(int materialCode, art::MaterialSurface surface, SkinPart part) {
    // An unknown code falls back to wood. The gloss table has nine entries, so a code outside 0 to
    // 8 would read past it.
    const int code = materialCode >= 0 && materialCode < 9 ? materialCode : kWood;
    const BodyPartFrame& frame = FrameOf(part);
    art::PictureCanvas canvas(frame.width(), frame.height());
    // The face and the front head skip PaintBody, so among the heads only the back one gets the
    // outline and the material.
    if (part == SkinPart::Face)
        PaintFace(canvas, frame, code);
    else if (part == SkinPart::FrontHead)
        PaintHeadSheen(canvas, frame, code);
    else
        PaintBody(canvas, frame, code, surface, part);
    return art::BodyPartSprite(canvas, frame);
}

}  // namespace Brawlmere
