// Melee items, held by the hilt or handle: blades curve or run straight, clubs swell, and the
// odd ones (guitar, pan, trimmer, chainsaw) keep the outline everyone knows.
#include "game/art/weapon_painters.hpp"
#include "game/art/weapon_parts.hpp"

namespace Brawlmere::art {

using engine::Color;
using engine::Vec2;

namespace {

// A blade from x0 to x1 whose middle line rises by `curve` towards the tip, `width` wide at
// the base and narrowing to the point.
Shape CurvedBlade(float x0, float x1, float curve, float width, float taper = 0.2f) {
    // Fourteen steps give 15 samples along each side, enough for the bend to look smooth. The two
    // sides are gathered separately and joined into one closed outline at the end.
    constexpr int kSteps = 14;
    std::vector<Vec2> top, bottom;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // The samples stop at 94% of the length and leave the rest for the point. For the katana
        // (16 to 116) the last pair sits at x = 110.
        const float x = x0 + (x1 - x0) * t * 0.94f;
        // The square keeps the blade nearly straight at the hilt and puts most of the bend near
        // the tip: halfway along, only a quarter of the curve is reached.
        const float mid = curve * t * t;
        const float half = width * 0.5f * (1.0f - taper * t);
        top.push_back({x, mid + half});
        bottom.push_back({x, mid - half});
    }
    std::vector<Vec2> outline = top;
    // The point lies above the middle line, close to the upper side. The katana's is at 9 + 4.6 *
    // 0.35 = 10.6, between its last samples at about 7.0 and 11.0.
    outline.push_back({x1, curve + width * 0.35f});
    // The lower side is walked backwards, from tip to base, so that the outline runs round the
    // blade once. In forward order it would cross itself.
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outline.push_back(*it);
    return Polygon(std::move(outline));
}

// The bright line of an edge just inside a blade's lower side.
void Edge(WeaponPen& pen, float x0, float x1, float curve, float y) {
    // Follows the same squared bend as CurvedBlade, but over its full x range with no 94% stop, so
    // callers pass a shorter length and a smaller curve than the blade has. The katana's line ends
    // at (106, 7.1), where the blade's lower side is at about 6.3.
    constexpr int kSteps = 10;
    for (int i = 0; i < kSteps; ++i) {
        const float a = static_cast<float>(i) / kSteps, b = static_cast<float>(i + 1) / kSteps;
        pen.Detail(Capsule({x0 + (x1 - x0) * a, y + curve * a * a},
                           {x0 + (x1 - x0) * b, y + curve * b * b}, 0.6f),
                   Color{1, 1, 1, 0.75f});
    }
}

}  // namespace

// Runs from the butt to the tip, each part starting a little before the last one ends so that no
// gap shows: the wrap ends at 11, the guard spans 10 to 14, the collar starts at 13 and the blade
// at 16. The ends, -18 and 116, are the x range of the weapon's body box.
void PaintKatana(WeaponPen& pen) {
    pen.Part(Slab(-18, -3, -15, 3, 1), kGunmetal);
    pen.Part(Slab(-16, -2.6f, 11, 2.6f, 1.5f), {Color::Hex(0x2A3350), 0.2f, Grain::Wrap});
    pen.Part(Ellipse({12, 0.3f}, {2, 6}), Coat(0x3A3A2E, 0.5f));
    pen.Part(Slab(13, -2.3f, 17, 2.8f, 0.8f), kBrass);
    pen.Part(CurvedBlade(16, 116, 9, 4.6f, 0.15f), kBrightSteel);
    Edge(pen, 17, 106, 8, -0.9f);
}

void PaintSaberus(WeaponPen& pen) {
    pen.Part(Stroke({{9, -2}, {9, -9}, {0, -11.5f}, {-9, -8}, {-12.5f, -2}}, 1.3f), kBrass);
    pen.Part(Circle({-12.5f, 0}, 2.6f), kBrass);
    pen.Part(Slab(-11, -2.4f, 8, 2.4f, 1.5f), {Color::Hex(0x2A2220), 0.2f, Grain::Wrap});
    pen.Part(Slab(7.5f, -4, 11, 5, 1), kBrass);
    pen.Part(CurvedBlade(10, 106, 15, 4.2f, 0.3f), kSteel);
    // These points are set by hand to follow the blade's bend. At x = 70 its upper side is at
    // about 8.3, so 7.8 lies just inside; a change to the curve means moving them too.
    pen.Detail(Stroke({{14, 1}, {40, 3.4f}, {70, 7.8f}}, 0.5f), Color::Hex(0x6A727C));
    Edge(pen, 12, 98, 13, -1.0f);
}

void PaintSword(WeaponPen& pen) {
    pen.Part(Circle({-15, 0}, 3.4f), kBrass);
    pen.Part(Slab(-12.5f, -2.4f, 7.5f, 2.4f, 1.5f), {Color::Hex(0x6B4226), 0.2f, Grain::Wrap});
    pen.Part(Poly({{11, -3.4f}, {88, -3}, {102, 0}, {88, 3}, {11, 3.4f}}), kBrightSteel);
    // The guard is painted after the grip and hides the grip's end, which reaches 7.5. Its 12
    // pixels either way set the height of the body box.
    pen.Part(Slab(7, -12, 11, 12, 1.5f), kBrass);
    pen.Detail(Capsule({14, 0}, {82, 0}, 0.7f), Color::Hex(0x7A828C));
    pen.Detail(Capsule({14, 2.2f}, {86, 2.0f}, 0.4f), Color{1, 1, 1, 0.7f});
}

void PaintLightwaver(WeaponPen& pen) {
    // One shape serves both the glow and the beam, so they can't drift apart. Its round back end
    // reaches to about x = 13.9, which the emitter, painted later over 11 to 17, covers.
    const Shape beam = Capsule({17, 0}, {108, 0}, 3.1f);
    pen.Halo(beam, Color::Hex(0x4AF2A0, 0.85f), 5.5f);
    pen.Detail(beam, Color::Hex(0x6AFFB8));
    pen.Detail(Capsule({17, 0}, {108, 0}, 1.7f), Color::Hex(0xF2FFF6));
    pen.Part(Slab(-15, -3, 13, 3, 1.2f), kSteel);
    pen.Part(Slab(11, -3.8f, 17, 3.8f, 1), kGunmetal);
    pen.Detail(Slab(-11, -3, 5, 3, 0.5f), Color::Hex(0x2A2C33));
    Grooves(pen, -10, 4, -2.5f, 2.5f, 6, Color::Hex(0x5A616B));
    pen.Detail(Circle({8.5f, 1.5f}, 1.1f), Color::Hex(0xD23A30));
}

void PaintMachetus(WeaponPen& pen) {
    pen.Part(Slab(-13, -3, 10, 3, 2.5f), kPolymer);
    pen.Part(Poly({{9, -3.5f}, {58, -6}, {72, -5}, {80, 3}, {74, 11}, {9, 4}}), kSteel);
    pen.Detail(Stroke({{11, 3}, {72, 10}}, 0.7f), Color::Hex(0x5A616B));
    // Traces the lower outline about a pixel inside it: (58, -6) becomes (58, -4.8). It doesn't
    // follow the blade by itself if the corners above are moved.
    pen.Detail(Stroke({{11, -2.5f}, {58, -4.8f}, {72, -3.8f}, {78, 2.5f}}, 0.7f),
               Color{1, 1, 1, 0.8f});
    for (const float x : {-7.0f, 2.0f}) pen.Detail(Circle({x, 0}, 1.1f), kBrightSteel.base);
}

void PaintHeadknocker(WeaponPen& pen) {
    const Finish studs = kSteel;
    const Shape head =
        Poly({{14, -3.5f}, {48, -10}, {58, -7}, {61, 0}, {58, 7}, {48, 10}, {14, 3.5f}});
    for (const float x : {28.0f, 40.0f, 52.0f}) {
        // Height of the head's edge at x. The side climbs from 3.5 at x = 14 to 10 at x = 48, a
        // slope of about 0.19, so the stud at 40 starts from 8.4 and points to 13.4.
        const float h = 3.5f + (x - 14.0f) * 0.19f;
        pen.Part(Poly({{x - 3, h - 1}, {x, h + 5}, {x + 3, h - 1}}), studs);
        pen.Part(Poly({{x - 3, -h + 1}, {x, -h - 5}, {x + 3, -h + 1}}), studs);
    }
    pen.Part(Poly({{58, -3}, {63.5f, 0}, {58, 3}}), studs);
    // The head comes after the studs so that the wood covers their bases and they seem to grow out
    // of it.
    pen.Part(head, kBeech);
    pen.Part(Capsule({-11, 0}, {17, 0}, 3), {Color::Hex(0x5A3A22), 0.1f, Grain::Wrap});
    pen.Detail(Ellipse({44, 2}, {3, 1.6f}), Color::Hex(0x7A4E26, 0.7f));
}

void PaintChainroller(WeaponPen& pen) {
    const Finish engineBody = Coat(0xE8772E, 0.5f);
    pen.Part(Slab(24, -5.5f, 86, 5.5f, 5.5f), kSteel);
    // The chain's teeth round the bar.
    for (int i = 0; i < 11; ++i) {
        const float x = 29.0f + static_cast<float>(i) * 5.2f;
        // Upper teeth lean forward and lower ones back, as on a chain running round the bar. Their
        // bases sit at 5, half a pixel inside the bar's edge at 5.5, so they stay joined to it.
        pen.Part(Poly({{x, 5}, {x + 3.5f, 5}, {x + 4.2f, 8}}), kGunmetal);
        pen.Part(Poly({{x, -5}, {x + 3.5f, -5}, {x - 0.7f, -8}}), kGunmetal);
    }
    pen.Part(Slab(-15, -3, 2, 3, 2.5f), kPolymer);
    pen.Part(Slab(0, -12, 28, 12, 4), engineBody);
    // Only the part of the ring over y = 12, the top of the engine body, is kept, which leaves an
    // arched handle standing on it.
    pen.Part(Intersect(Outline(Ellipse({14, 12}, {10, 6}), 2.3f), Above(12)), kPolymer);
    pen.Detail(Slab(27, -3.8f, 84, 3.8f, 3.8f), Color::Hex(0x8F979F));
    Grooves(pen, 4, 18, -8, 6, 5, Color::Hex(0x8A3A12, 0.7f));
    pen.Detail(Circle({22, -6}, 2.2f), kPolymer.base);
}

void PaintCrowbar(WeaponPen& pen) {
    const Finish iron = Coat(0xD8402F, 0.5f);
    pen.Part(Stroke({{-11, 0.5f}, {52, 0}, {59, 3}, {62, 10}, {58, 15}, {52.5f, 14}}, 2.8f), iron);
    pen.Part(Poly({{-14, -1}, {-10, -2.3f}, {-6, -1.5f}, {-6, 2.5f}, {-10, 3.2f}, {-14, 3}}), iron);
    pen.Detail(Capsule({-13.5f, 1}, {-9, 1}, 0.45f), kHole);
    pen.Detail(Capsule({-8, 1.3f}, {50, 0.8f}, 0.6f), Color{1, 1, 1, 0.45f});
}

void PaintGuitar(WeaponPen& pen) {
    const Finish top = Coat(0xD9913F, 0.45f, Grain::Wood);
    pen.Part(Slab(-14, -3.6f, -4, 3.6f, 1.5f), Coat(0x3A2416, 0.3f));
    pen.Part(Slab(-5, -2.6f, 52, 2.6f, 1), Coat(0x5A3A22, 0.3f, Grain::Wood));
    // The two circles are joined before painting, so the body is one part with no seam at the
    // waist. It covers the end of the neck, which runs on to x = 52.
    pen.Part(Union(Circle({58, 0}, 13), Circle({78, 0}, 17.5f)), top);
    pen.Detail(Circle({78, 0}, 13), Color::Hex(0xE8B06A, 0.55f));
    pen.Detail(Circle({60, 0}, 5.6f), Color::Hex(0x1E130C));
    pen.Detail(Outline(Circle({60, 0}, 7), 1.0f), Color::Hex(0x5A3A22));
    pen.Part(Slab(83, -6, 87, 6, 1), Coat(0x2A1A10, 0.2f));
    // The strings spread towards the bridge: the outer ones go from 1.8 off the middle to 2.4,
    // still within the neck's 2.6. They end at 85, the middle of the bridge.
    for (const float y : {-1.5f, -0.5f, 0.5f, 1.5f})
        pen.Detail(Capsule({-4, y * 1.2f}, {85, y * 1.6f}, 0.22f), Color::Hex(0xEDE6D6));
    for (const float x : {-12.0f, -9.0f, -6.0f}) {
        pen.Detail(Circle({x, 4.8f}, 1.2f), kBrightSteel.base);
        pen.Detail(Circle({x, -4.8f}, 1.2f), kBrightSteel.base);
    }
    for (int i = 0; i < 7; ++i)
        pen.Detail(Slab(4.0f + i * 6.3f, -2.6f, 4.6f + i * 6.3f, 2.6f, 0),
                   Color::Hex(0xC8C8C0, 0.8f));
}

void PaintBasebatus(WeaponPen& pen) {
    // Knob, handle, barrel and rounded end form one outline. The handle and the barrel are both
    // 2.6 either side of the middle where they meet at x = 20, so there is no step.
    const Shape bat = Union(
        Union(Ellipse({-12, 0}, {2.6f, 4.6f}), Capsule({-10, 0}, {28, 0}, 2.6f)),
        Union(Poly({{20, -2.6f}, {58, -6.8f}, {88, -7.5f}, {88, 7.5f}, {58, 6.8f}, {20, 2.6f}}),
              Ellipse({88, 0}, {5.5f, 7.5f})));
    pen.Part(bat, kBeech);
    pen.Detail(Slab(-9, -2.8f, 12, 2.8f, 1.2f), Color::Hex(0x2A2C33));
    Grooves(pen, -8, 11, -2.6f, 2.6f, 7, Color::Hex(0x50535C));
    pen.Detail(Stroke({{40, 3}, {56, 3.6f}}, 0.7f), Color::Hex(0x3A2A1E, 0.6f));
}

void PaintRubbatus(WeaponPen& pen) {
    // The handle runs on to 57 and the rubber head starts at 54, which hides the handle's round
    // end.
    pen.Part(Capsule({-11, 0}, {57, 0}, 2.8f), kBeech);
    pen.Part(Slab(54, -17, 75, 17, 6.5f), Coat(0xF06BA8, 0.55f, Grain::Rubber));
    pen.Detail(Slab(62, -16.5f, 66, 16.5f, 0), Color::Hex(0xC8457F, 0.6f));
    pen.Detail(Capsule({57, 11}, {57, -6}, 1.2f), Color{1, 1, 1, 0.5f});
    pen.Detail(Slab(-10, -3, 6, 3, 1.5f), Color::Hex(0x2A2C33));
}

void PaintGrassSword(WeaponPen& pen) {
    const Finish motor = Coat(0xD64A2B, 0.5f);
    // The shaft slopes down by 9 over 87 pixels. Parts fixed to it have their own heights: at x =
    // 28 its middle is at about -1.5, and the loop handle starts there at -1.
    pen.Part(Capsule({4, 1}, {91, -8}, 1.9f), kSteel);
    pen.Part(Slab(-27, -5, -5, 9, 4), motor);
    pen.Part(Slab(-7, -3, 6, 3, 2.5f), kPolymer);
    pen.Part(Stroke({{28, -1}, {30, 8}, {36, 8}, {36, -1.8f}}, 1.3f), kPolymer);
    pen.Part(Slab(87, -15, 99, -9, 2), kPolymer);
    pen.Part(Poly({{82, -7}, {104, -7}, {102, -11}, {84, -11}}), motor);
    pen.Detail(Capsule({92, -15}, {76, -19.5f}, 0.5f), Color::Hex(0xC8F05A));
    pen.Detail(Capsule({94, -15}, {104, -19.5f}, 0.5f), Color::Hex(0xC8F05A));
    Grooves(pen, -24, -9, -2, 6, 5, Color::Hex(0x6A1A0A, 0.6f));
    pen.Detail(Circle({-27, 2}, 2.2f), kPolymer.base);
}

void PaintPanos(WeaponPen& pen) {
    pen.Part(Slab(-12, -2.8f, 36, 2.8f, 2.5f), Coat(0x2A2C33, 0.3f));
    pen.Part(Circle({56, 0}, 22), Coat(0x7A828C, 0.5f, Grain::Brushed));
    pen.Detail(Circle({56, 0}, 18.5f), Color::Hex(0x26292F));
    pen.Detail(Outline(Circle({56, 0}, 18.5f), 1.2f), Color::Hex(0x15171B));
    // Cutting the ring at y = 6 leaves a faint arc near the top, which reads as light from above
    // on the dark inside.
    pen.Detail(Intersect(Outline(Circle({56, 0}, 14), 2.4f), Above(6)), Color{1, 1, 1, 0.18f});
    pen.Detail(Circle({-8, 0}, 1.4f), kHole);
    pen.Detail(Circle({34, 0}, 1.2f), kSteel.base);
}

}  // namespace Brawlmere::art
