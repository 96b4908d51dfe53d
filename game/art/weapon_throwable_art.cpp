// Things thrown from the hand. Each is drawn about the hand as it is held; its flying picture is
// the same drawing turned about its middle.
#include "game/art/weapon_painters.hpp"
#include "game/art/weapon_parts.hpp"

namespace Brawlmere::art {

using engine::Color;
using engine::Vec2;

namespace {

// A bottle lying along +x, its neck forward, its base at x0.
Shape BottleShape(float x0, float length, float radius) {
    // Proportions follow the length and radius: x0 = -16, length 38 and radius 6.5 put the
    // shoulder at about 6, the end of the taper at about 12, the neck's half-width at 2.7 and the
    // mouth at 22.
    const float shoulder = x0 + length * 0.58f;
    const float neck = radius * 0.42f;
    // The sections overlap slightly and merge into one shape. As separate glass pieces they would
    // each leave an ink rim showing through the others.
    return Union(Union(Slab(x0, -radius, shoulder, radius, radius * 0.5f),
                       Poly({{shoulder - 1, -radius},
                             {shoulder + length * 0.16f, -neck},
                             {shoulder + length * 0.16f, neck},
                             {shoulder - 1, radius}})),
                 Union(Slab(shoulder, -neck, x0 + length - 1.5f, neck, 1),
                       Slab(x0 + length - 3, -neck - 0.7f, x0 + length, neck + 0.7f, 1)));
}

// Tongues of fire rising from `base`, `height` tall.
Shape FlameShape(Vec2 base, float width, float height) {
    // The round foot dips below `base` by 0.3 of the half-width. For width 10 and height 15 that
    // is 1.5, with tips at 11.25 and 15 and a notch between them at 8.25.
    const float w = width * 0.5f;
    return Union(Circle(base + Vec2{0, w * 0.7f}, w),
                 Poly({{base.x - w, base.y + w * 0.7f},
                       {base.x - w * 0.3f, base.y + height * 0.75f},
                       {base.x, base.y + height * 0.55f},
                       {base.x + w * 0.2f, base.y + height},
                       {base.x + w, base.y + w * 0.7f}}));
}

// Only the outer flame is a piece with an ink edge; the inner two are details. Their raised bases
// keep the round feet nested: at width 10 they bottom out at -1.5, -0.43 and 0.32.
void Fire(WeaponPen& pen, Vec2 base, float width, float height) {
    pen.Halo(FlameShape(base, width, height), Color::Hex(0xFF8A1A, 0.7f), 5);
    pen.Part(FlameShape(base, width, height), Coat(0xF25A1A, 0.2f));
    pen.Detail(FlameShape(base + Vec2{0, 0.5f}, width * 0.62f, height * 0.68f),
               Color::Hex(0xFFB02A));
    pen.Detail(FlameShape(base + Vec2{0, 0.8f}, width * 0.32f, height * 0.36f),
               Color::Hex(0xFFF2A0));
}

// A card rectangle turned about the hand.
Shape CardShape(Vec2 centre, float degrees) {
    // The card turns about its own middle, so a change of angle leaves `centre` where it is.
    return Turned(Slab(centre.x - 6, centre.y - 8.5f, centre.x + 6, centre.y + 8.5f, 1.6f), centre,
                  degrees);
}

}  // namespace

void PaintKunaidur(WeaponPen& pen) {
    const Finish black = Coat(0x2B2D33, 0.55f, Grain::Brushed);
    pen.Part(Outline(Circle({-13.5f, 0}, 3.6f), 2.0f), black);
    // Added after the ring so that the grip's end at -10.5 covers the ring's front, which reaches
    // about -9.9.
    pen.Part(Slab(-10.5f, -2.2f, 8, 2.2f, 1.2f), {Color::Hex(0x3C3F47), 0.2f, Grain::Wrap});
    // The narrow root starts at 7, one pixel inside the grip, so the blade joins it without a gap.
    pen.Part(Poly({{7, -1.7f}, {14, -4.6f}, {32, 0}, {14, 4.6f}, {7, 1.7f}}), black);
    pen.Detail(Capsule({10, 0}, {28, 0}, 0.5f), Color::Hex(0x8A909A));
    pen.Detail(Slab(-10, -1.6f, 7.5f, -0.6f, 0.4f), Color::Hex(0xB8323A, 0.8f));
}

void PaintBottle(WeaponPen& pen) {
    // The shift applies only to what is added after it, so it has to come first. It moves the
    // bottle from -16..22 to -6..32.
    pen.Shift({10, 0});
    pen.Part(BottleShape(-16, 38, 6.5f), {Color::Hex(0x2E8B3A, 0.85f), 0.7f, Grain::Glass});
    pen.Detail(Slab(-11, -5.5f, 1, 5.5f, 0.5f), Color::Hex(0xE9DFC4));
    pen.Detail(Slab(-9, -2, -1, 2, 0.5f), Color::Hex(0xC8352E));
    pen.Detail(Capsule({-14, 3.8f}, {4, 3.8f}, 0.9f), Color{1, 1, 1, 0.55f});
    // Sits exactly over the lip that BottleShape puts on its last 3 pixels; if the length or
    // radius changes, this must follow.
    pen.Detail(Slab(19, -3.4f, 22, 3.4f, 1), Color::Hex(0xD9A93C));
}

void PaintFlameCocktail(WeaponPen& pen) {
    pen.Shift({10, 0});
    pen.Part(BottleShape(-16, 38, 6.5f), {Color::Hex(0x9A5A1E, 0.85f), 0.7f, Grain::Glass});
    // Clipping at y = 1.5 gives the liquid a flat surface. The clip is in the bottle's own
    // coordinates and shifts with the rest.
    pen.Detail(Intersect(Slab(-14.5f, -5, 6, 5, 3), Below(1.5f)), Color::Hex(0xE08A2A, 0.8f));
    pen.Detail(Capsule({-14, 3.8f}, {4, 3.8f}, 0.9f), Color{1, 1, 1, 0.5f});
    // A rag stuffed in the neck, hanging down, burning at its end.
    pen.Part(Poly({{14, -3}, {22, -3.5f}, {24, 2.5f}, {21, 3}, {17, -0.5f}, {13, 2}}),
             Coat(0xE8DCC0, 0.1f, Grain::Rubber));
    // The fire stands at the rag's forward end and comes last, so its flame covers the cloth. The
    // pen's shift moves it along with the bottle.
    Fire(pen, {23, 2.5f}, 10, 15);
}

void PaintSnowball(WeaponPen& pen) {
    pen.Shift({8, 1});
    const Finish snow = Coat(0xF2F7FF, 0.5f, Grain::Rubber);
    // Merged lumps give the ball one uneven outline instead of three circles with seams.
    pen.Part(Union(Circle({4, 2}, 8.3f), Union(Circle({9, 6}, 3.6f), Circle({-1, -2}, 3.8f))),
             snow);
    for (const Vec2 p : {Vec2{1, 4}, Vec2{6, -1}, Vec2{8, 4}, Vec2{2, -3}, Vec2{5, 7}})
        pen.Detail(Circle(p, 0.9f), Color::Hex(0xB8CCE6));
    pen.Detail(Circle({1.5f, 6}, 2), Color{1, 1, 1, 0.9f});
}

void PaintAxe(WeaponPen& pen) {
    // No shift here: the haft passes the hand near the origin and runs on to x = 40, so the axe is
    // held near its end.
    pen.Part(Stroke({{-11, -2}, {14, 0}, {40, 1}}, 2.8f), kBeech);
    // The head block covers the haft's tip and the blade's foot starts on it at y = 4, which ties
    // the three together.
    pen.Part(Slab(31, -4, 41, 5, 1.5f), kGunmetal);
    // A bearded blade: narrow at the eye, fanning out to a curved edge.
    pen.Part(Poly({{33, 4},
                   {39, 4},
                   {40, 8},
                   {44, 12.5f},
                   {47, 17},
                   {44, 18.6f},
                   {40, 19.3f},
                   {36, 19.3f},
                   {32, 18.6f},
                   {28.5f, 17},
                   {31, 12.5f},
                   {32, 8}}),
             kSteel);
    // The bright edge follows the blade's upper curve a little under a pixel inside it, so the two
    // point lists have to be changed together.
    pen.Detail(
        Stroke(
            {{29.5f, 16.6f}, {32.5f, 17.9f}, {36, 18.5f}, {40, 18.5f}, {43.5f, 17.9f}, {46, 16.6f}},
            0.9f),
        Color::Hex(0xF2F5F8));
    pen.Detail(Slab(-10, -4, -3, 3, 1), Color::Hex(0x3A2A1E, 0.8f));
    pen.Detail(Circle({36, 0.5f}, 1.2f), Color::Hex(0x1E2024));
}

void PaintNinjuken(WeaponPen& pen) {
    std::vector<Vec2> star;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 4.0f;
        // Alternating radii every 45 degrees make four long points with valleys between: the first
        // two corners are (21.5, 0) and about (10.5, 2.5).
        const float r = i % 2 == 0 ? 13.5f : 3.6f;
        star.push_back(Vec2{8, 0} + Vec2{std::cos(a), std::sin(a)} * r);
    }
    pen.Part(Polygon(star), Coat(0x5A616B, 0.6f, Grain::Brushed));
    // The ridges take the same directions as the long points and stop at 11, short of the tips at
    // 13.5.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 2.0f;
        pen.Detail(Capsule(Vec2{8, 0} + Vec2{std::cos(a), std::sin(a)} * 3,
                           Vec2{8, 0} + Vec2{std::cos(a), std::sin(a)} * 11, 0.5f),
                   Color::Hex(0xD9DEE4));
    }
    // Painted dark, not cut through. Its radius of 2.2 stays clear of both the valleys at 3.6 and
    // the ridges' inner ends.
    pen.Detail(Circle({8, 0}, 2.2f), kHole);
}

void PaintDeckOfCards(WeaponPen& pen) {
    const Finish back = Coat(0xC8352E, 0.35f);
    // The backs fan from most to least turned, each over the one before, and the more turned ones
    // slide further back: 34 degrees puts the centre at x = 1.92, -2 degrees at 6.24.
    for (const float turn : {34.0f, 16.0f, -2.0f})
        pen.Part(CardShape(Vec2{6, 10} + Vec2{-turn * 0.12f, 0}, turn), back);
    pen.Part(CardShape({10, 10}, -20), Coat(0xF7F4EC, 0.3f));
    // The heart uses the face card's centre and angle, so it stays upright on the card. The corner
    // mark below does the same; all three must change together.
    pen.Detail(Turned(Union(Circle({8.7f, 11}, 2.3f),
                            Union(Circle({11.3f, 11}, 2.3f),
                                  Poly({{6.6f, 10.2f}, {13.4f, 10.2f}, {10, 6.2f}}))),
                      {10, 10}, -20),
               Color::Hex(0xC8352E));
    pen.Detail(Turned(Slab(5.5f, 16, 7.5f, 17.6f, 0.5f), {10, 10}, -20), Color::Hex(0xC8352E));
}

void PaintDart(WeaponPen& pen) {
    // Pieces go from tail to tip, each starting inside the one before it, so no gap shows at the
    // joints.
    pen.Part(Poly({{-17, -5}, {-9, -1}, {-9, 1}, {-17, 5}, {-14, 0}}), Coat(0xD23A30, 0.3f));
    pen.Part(Slab(-12, -1, -3, 1, 0.5f), kPolymer);
    pen.Part(Slab(-4, -2, 14, 2, 1.5f), {kSteel.base, 0.6f, Grain::Knurl});
    pen.Part(Poly({{13.5f, -1.2f}, {33, 0}, {13.5f, 1.2f}}), kBrightSteel);
}

void PaintSpear(WeaponPen& pen) {
    pen.Part(Capsule({-43, 0}, {64, 0}, 2.2f), kBeech);
    pen.Part(Poly({{64, 0}, {71, -5}, {90, 0}, {71, 5}}), kSteel);
    // Added after shaft and head because it has to hide their meeting point at x = 64.
    pen.Part(Slab(59, -2.8f, 67, 2.8f, 1), kGunmetal);
    pen.Detail(Capsule({67, 0}, {86, 0}, 0.5f), Color::Hex(0xEEF2F6));
    // Two bindings, from -8 to -1 and from 10 to 17, on either side of the hand.
    for (const float x : {-8.0f, 10.0f})
        pen.Detail(Slab(x, -2.5f, x + 7, 2.5f, 0.5f), Color::Hex(0x6B4A2A));
}

void PaintGrenady(WeaponPen& pen) {
    pen.Shift({10, 1});
    pen.Part(Ellipse({3, 0}, {8.5f, 10}), Coat(0x5E6B3C, 0.45f));
    pen.Part(Slab(-0.5f, 8.5f, 7, 13, 1), kSteel);
    pen.Part(Poly({{6, 13}, {11, 11}, {12, -5}, {10, -6}, {9, 9.5f}}), kSteel);
    pen.Part(Outline(Circle({-3, 13}, 3.2f), 1.4f), kBrightSteel);
    // A little smaller than the painted body, so grooves clipped to it stop before the outline.
    const Shape body = Ellipse({3, 0}, {7.6f, 9.1f});
    for (const float y : {-5.0f, 0.0f, 5.0f})
        pen.Detail(Intersect(Slab(-6, y - 0.5f, 12, y + 0.5f, 0), body),
                   Color::Hex(0x2E3520, 0.8f));
    for (const float x : {-1.0f, 3.0f, 7.0f})
        pen.Detail(Intersect(Slab(x - 0.5f, -10, x + 0.5f, 10, 0), body),
                   Color::Hex(0x2E3520, 0.8f));
}

void PaintKnifus(WeaponPen& pen) {
    pen.Part(Slab(-12, -3, 6, 3, 2), kPolymer);
    pen.Part(Slab(5, -3.6f, 8, 3.8f, 1), kSteel);
    // The point lies at y = 1.2, nearer the straight upper edge, so the lower edge sweeps up to
    // meet it.
    pen.Part(Poly({{8, 3.6f}, {30, 3.4f}, {36, 1.2f}, {29, -2.6f}, {8, -2.6f}}), kBrightSteel);
    pen.Detail(Capsule({9, 2.4f}, {30, 2.3f}, 0.4f), Color::Hex(0x8A909A));
    for (const float x : {-7.0f, 1.0f}) pen.Detail(Circle({x, 0}, 1.1f), kSteel.base);
}

void PaintBallOfFire(WeaponPen& pen) {
    pen.Shift({5, 0});
    pen.Halo(Circle({6, 2}, 9), Color::Hex(0xFF7A1A, 0.8f), 6);
    // The flame's round foot, of radius 9.5, makes the ball, and its two tongues rise to y = 12.5
    // and 19 above it.
    Fire(pen, {6, -7}, 19, 26);
    // Must follow the fire, whose painted piece would otherwise cover it.
    pen.Detail(Circle({6, 0.5f}, 4.2f), Color{1, 1, 0.9f, 0.95f});
}

void PaintBrick(WeaponPen& pen) {
    pen.Shift({9, 0});
    // The fourth point cuts the upper front corner so the brick looks chipped.
    pen.Part(Poly({{-10, -6.5f}, {18, -6.5f}, {18, 5}, {16.5f, 6.5f}, {-10, 6.5f}}),
             {Color::Hex(0xB5432F), 0.15f, Grain::Rubber});
    for (const Vec2 p : {Vec2{-6, 2}, Vec2{3, -3}, Vec2{11, 3}, Vec2{-2, -4}, Vec2{14, -2}})
        pen.Detail(Circle(p, 1.0f), Color::Hex(0x7A2A1E, 0.8f));
    pen.Detail(Slab(-9.5f, 5, 17, 6.3f, 0.5f), Color::Hex(0xD9705A, 0.8f));
    pen.Detail(Slab(-9.5f, -6.3f, 18, -5.2f, 0.5f), Color::Hex(0xCFC7B8, 0.8f));
}

void PaintStikusBombus(WeaponPen& pen) {
    pen.Shift({9, 0});
    const Finish goo = Coat(0x7BD23A, 0.6f);
    // The fuse goes first so that the cap hides its lower end; the ball then covers the foot of
    // the cap in the same way.
    pen.Part(Stroke({{6, 11}, {8, 14.5f}, {12, 16}}, 1.0f), Coat(0xD9C89A, 0.1f));
    pen.Part(Slab(2.5f, 8.5f, 9.5f, 12.5f, 1), kGunmetal);
    pen.Part(Circle({6, 1}, 9), Coat(0x25272D, 0.55f));
    pen.Part(Union(Union(Circle({12, -4}, 4.5f), Circle({8, -7.5f}, 3.5f)),
                   Union(Circle({14.5f, 1}, 3.2f), Capsule({10, -8}, {10, -11}, 1.4f))),
             goo);
    pen.Detail(Circle({11, -2.5f}, 1.2f), Color{1, 1, 1, 0.8f});
    // Although added late, this glow is laid beneath everything, so only the part outside the fuse
    // and the bomb shows.
    pen.Halo(Circle({12.5f, 16}, 1), Color::Hex(0xFFC84A, 0.9f), 3);
    pen.Detail(Circle({12.5f, 16}, 1.3f), Color::Hex(0xFFF2A0));
    pen.Detail(Circle({2.5f, 5}, 1.8f), Color{1, 1, 1, 0.6f});
}

void PaintSuckusExplodus(WeaponPen& pen) {
    pen.Shift({9, 0});
    pen.Part(Circle({6, 1}, 10.5f), Coat(0x7A3FA8, 0.6f));
    // The band is half a pixel longer than the ball at each end, so it breaks the round
    // silhouette.
    pen.Part(Slab(-5, -1.5f, 17, 3.5f, 2), kSteel);
    // Intake vents round a turbine eye.
    pen.Part(Circle({12, 1}, 5), kGunmetal);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 3.0f;
        pen.Detail(
            Capsule(Vec2{12, 1} + Vec2{std::cos(a), std::sin(a)} * 1.2f,
                    Vec2{12, 1} + Vec2{std::cos(a + 0.7f), std::sin(a + 0.7f)} * 4.2f, 0.55f),
            kHole);
    }
    // The two grooves lie 7 above and 7 below the ball's centre at y = 1.
    for (const float y : {-6.0f, 8.0f})
        pen.Detail(Slab(-1, y - 0.8f, 9, y + 0.8f, 0.8f), Color::Hex(0x3A1A55));
    pen.Detail(Circle({2, 6}, 2), Color{1, 1, 1, 0.55f});
}

}  // namespace Brawlmere::art
