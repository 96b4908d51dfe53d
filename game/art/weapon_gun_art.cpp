// Firearms and launchers: steel, wood and polymer, each with the one feature that names it at a
// glance (the drum, the banana magazine, the scope, the wide tube, the barrel cluster).
#include "game/art/weapon_painters.hpp"
#include "game/art/weapon_parts.hpp"

namespace Brawlmere::art {

using engine::Color;
using engine::Vec2;

// Coordinates are body pixels from the holding hand at (0, 0), y upward. The bore sits at x 30,
// the front edge of the muzzle piece, and at y 8, the middle of its 5.5 to 10.5 height, so it
// moves with that piece. WeaponFrameOf takes the muzzle and the box from the look's row, so
// lengthening a gun in its painter does not move where shots leave.
void PaintPulalker(WeaponPen& pen) {
    pen.Part(PistolGrip(-3, 6, 17, 10, 4), kWalnut);
    pen.Part(TriggerGuard(6, 4.5f), kBlued);
    pen.Part(Slab(-8, 3, 27, 13, 2), kGunmetal);
    pen.Part(Slab(24, 5.5f, 30, 10.5f, 1), kBlued);
    pen.Part(Slab(23, 12, 26, 14.5f, 0.5f), kBlued);
    pen.Detail(Capsule({5.5f, 3.5f}, {4.5f, 0.5f}, 0.8f), kHole);
    Grooves(pen, -6, 1, 6, 12, 4);
    pen.Detail(Slab(8, 10, 15, 12, 0.5f), kHole);
    pen.Detail(Bore(30, 8, 1.3f), kHole);
    Sheen(pen, -6, 25, 12);
}

void PaintMinipuffer(WeaponPen& pen) {
    // The grip and its round butt are joined before painting, so they take the finish as one shape
    // instead of two overlapping parts.
    pen.Part(Union(PistolGrip(-2, 5, 14, 9, 5), Circle({-6.5f, -9}, 4.5f)), kWalnut);
    pen.Part(TriggerGuard(5, 3.5f), kSteel);
    // Laid before the frame, which then covers the foot of this piece where the two overlap.
    pen.Part(Poly({{-8, 10}, {-5, 15}, {-3, 14}, {-4, 9}}), kSteel);
    pen.Part(Slab(-6, 3, 9, 12.5f, 2), kSteel);
    pen.Part(Slab(6, 2, 17, 13.5f, 3), kBrightSteel);
    pen.Part(Barrel(15, 24, 9, 2.6f), kSteel);
    pen.Part(Slab(15, 11, 22, 13, 0.8f), kSteel);
    // The colour is partly transparent, so the bright steel still shows through the grooves.
    Grooves(pen, 7, 16, 4, 12, 3, Color{0.1f, 0.1f, 0.12f, 0.6f});
    pen.Detail(Capsule({4.5f, 3}, {3.6f, 0.5f}, 0.8f), kHole);
    pen.Detail(Bore(24, 9, 1.5f), kHole);
}

void PaintMustol(WeaponPen& pen) {
    pen.Part(Poly({{-4, 8}, {6, 6}, {3, -1}, {-5, -10}, {-13, -10}, {-9, -1}, {-7, 8}}), kWalnut);
    pen.Part(Circle({-9.5f, -10}, 3.4f), kBrass);
    pen.Part(TriggerGuard(6, 4, 4), kBrass);
    pen.Part(Slab(3, 3, 40, 7.5f, 2), kWalnut);
    // The barrel's axis lies on the top edge of the wood at y 7.5. Painted after the wood, its
    // lower half covers the stock, its upper half stands clear, and it runs 10 past the wood's
    // front end.
    pen.Part(Barrel(6, 50, 7.5f, 2.1f), kBlued);
    pen.Part(Slab(-3, 5, 11, 10.5f, 1.5f), kSteel);
    // The cock, its flint held up over the pan.
    pen.Part(Stroke({{1, 9}, {-1, 13}, {2, 15}}, 1.3f), kSteel);
    pen.Part(Slab(46, 5, 50, 10, 1), kBrass);
    // The two bands come after both wood and barrel and reach from 2.5 to 8, below the stock and
    // past the barrel's axis, so they look wrapped around the pair.
    pen.Part(Slab(18, 2.5f, 21, 8, 0.5f), kBrass);
    pen.Part(Slab(32, 2.5f, 35, 8, 0.5f), kBrass);
    pen.Detail(Bore(50, 7.5f, 1.2f), kHole);
}

void PaintUzikus(WeaponPen& pen) {
    pen.Part(Slab(-3, -21, 6, -6, 1), kGunmetal);
    pen.Part(PistolGrip(2, 3, 11, 9.5f, 1.5f), kPolymer);
    pen.Part(TriggerGuard(9, 2.5f, 3.8f), kPolymer);
    // A bracket standing 2 behind the receiver. Its open ends stop at x -8, the receiver's back
    // edge, and the receiver painted next covers the joint.
    pen.Part(Stroke({{-8, 9}, {-10, 9}, {-10, 3}, {-8, 3}}, 1.0f), kBlued);
    pen.Part(Slab(-8, 2, 26, 12.5f, 1.5f), kGunmetal);
    pen.Part(Barrel(25, 32, 7, 1.9f), kBlued);
    // Centred at 13 with radius 2, it rises 2.5 above the receiver's top at 12.5 and has to follow
    // the receiver to show whole.
    pen.Part(Circle({6, 13}, 2), kBlued);
    Grooves(pen, 12, 22, 4, 7, 5);
    pen.Detail(Slab(8, 9, 14, 11.5f, 0.5f), kHole);
    pen.Detail(Bore(32, 7, 1.1f), kHole);
    Sheen(pen, -6, 24, 11.5f, 0.35f);
}

void PaintBoomboster(WeaponPen& pen) {
    pen.Part(Poly({{0, 10}, {2, 3}, {-3, -3}, {-9, -3}, {-32, -9}, {-32, 9}}), kWalnut);
    pen.Part(Slab(-33, -9.5f, -29, 9.5f, 1), kPolymer);
    pen.Part(TriggerGuard(8, 2.5f), kBlued);
    pen.Part(Slab(-2, 2, 22, 12.5f, 2), kGunmetal);
    // This tube's top is at 3.8 + 2.6 = 6.4 and the barrel's underside at 9 - 3.3 = 5.7. The
    // barrel is painted second, so it keeps its full outline where they overlap.
    pen.Part(Barrel(20, 62, 3.8f, 2.6f), kBlued);
    pen.Part(Barrel(20, 76, 9, 3.3f), kGunmetal);
    // Spans y -1 to 7.5, hiding the whole height of the lower tube and a little of the barrel, so
    // it must come after both.
    pen.Part(Slab(32, -1, 54, 7.5f, 3), kWalnut);
    pen.Part(Slab(72, 5, 76, 13, 1), kBlued);
    pen.Part(Circle({73, 13}, 1.3f), kBrass);
    Grooves(pen, 34, 52, 0.5f, 6.5f, 6, Color{0.2f, 0.1f, 0.05f, 0.6f});
    pen.Detail(Slab(8, 8, 16, 11, 0.6f), kHole);
    // Sits inside the dark port with a dark margin left on each side. Painted the other way round,
    // the port would hide it.
    pen.Detail(Slab(9, 8.5f, 14, 10.5f, 0.4f), Color::Hex(0xC8352E));
    pen.Detail(Bore(76, 9, 2.2f), kHole);
    Sheen(pen, 22, 72, 11.5f);
}

void PaintAutoshotgunus(WeaponPen& pen) {
    const Finish tan = Coat(0x9C8A5E, 0.2f, Grain::Rubber);
    pen.Part(Poly({{-4, 11}, {-4, 3}, {-32, -4}, {-32, 11}}), tan);
    pen.Part(PistolGrip(1, 3, 13, 8.5f, 4), kPolymer);
    pen.Part(TriggerGuard(8, 2), kPolymer);
    // The drum's top is at -12 + 14 = 2, one pixel inside the body, whose underside is at 1. The
    // body is painted later and covers the joint.
    pen.Part(Circle({20, -12}, 14), kPolymer);
    pen.Part(Slab(-6, 1, 42, 12.5f, 2), tan);
    pen.Part(Barrel(40, 78, 7, 3.4f), kGunmetal);
    pen.Part(Slab(70, 2.5f, 78, 11.5f, 1.5f), kBlued);
    pen.Part(Slab(0, 12, 34, 14, 0.6f), kPolymer);
    // Shell rims peeking round the drum.
    for (int i = 0; i < 8; ++i) {
        // Eight shells an eighth of a turn apart, turned by 0.4 radians so that none sits on an
        // axis. The first lands near (28.7, -8.3). At 9.5 from the centre with radius 2.2 they
        // span 7.3 to 11.7, clear of the hub at 4 and of the rim at 14. Another count needs
        // another angle step.
        const float a = static_cast<float>(i) * engine::kPi / 4.0f + 0.4f;
        pen.Detail(Circle(Vec2{20, -12} + Vec2{std::cos(a), std::sin(a)} * 9.5f, 2.2f),
                   Color::Hex(0xC8352E));
        pen.Detail(Circle(Vec2{20, -12} + Vec2{std::cos(a), std::sin(a)} * 9.5f, 1.0f),
                   Color::Hex(0xE6B84A));
    }
    pen.Detail(Circle({20, -12}, 4), Color::Hex(0x494C54));
    Grooves(pen, 72, 77, 3.5f, 10.5f, 3, kHole);
    pen.Detail(Slab(8, 8, 18, 11, 0.6f), kHole);
    pen.Detail(Bore(78, 7, 2.2f), kHole);
}

void PaintRattatacker(WeaponPen& pen) {
    pen.Part(Poly({{-6, 12}, {-6, 3}, {-32, -3}, {-32, 11}}), kPolymer);
    pen.Part(PistolGrip(0, 4, 14, 9, 4), kPolymer);
    pen.Part(TriggerGuard(7, 3), kBlued);
    pen.Part(Slab(-6, 2, 38, 13, 2), kGunmetal);
    // The jacket's six holes start at x 40.5 and step by 4.8 to 64.5, on its middle line at y 8.
    // The last ends at 66, 2 short of the front edge, so a shorter jacket needs a smaller step or
    // fewer holes.
    pen.Part(Slab(36, 3.5f, 68, 12.5f, 2), kBlued);
    pen.Part(Barrel(66, 84, 8, 2.1f), kGunmetal);
    pen.Part(Slab(80, 5, 84, 11, 1), kBlued);
    // Keeps only the arch of the ring above y 13.5. The receiver is already painted and ends at
    // 13, so the uncut ring would run across it.
    pen.Part(Intersect(Outline(Ellipse({14, 13}, {10, 5}), 2.4f), Above(13.5f)), kPolymer);
    // Radius 13 around y -11 brings the drum's top to 2, just touching the receiver's underside.
    pen.Part(Circle({17, -11}, 13), kGunmetal);
    pen.Detail(Outline(Circle({17, -11}, 9), 1.0f), Color{0.08f, 0.08f, 0.1f, 0.5f});
    pen.Detail(Circle({17, -11}, 3.2f), kSteel.base);
    // The cooling jacket's holes.
    for (int i = 0; i < 6; ++i)
        pen.Detail(Circle({40.5f + static_cast<float>(i) * 4.8f, 8}, 1.5f), kHole);
    pen.Detail(Slab(10, 9, 20, 11.5f, 0.6f), kHole);
    pen.Detail(Bore(84, 8, 1.3f), kHole);
    Sheen(pen, -4, 36, 12);
}

void PaintSoroka(WeaponPen& pen) {
    const Finish bakelite = Coat(0xA7522A, 0.35f);
    pen.Part(Poly({{-4, 10}, {-4, 3}, {-32, -5}, {-32, 9}}), kWalnut);
    pen.Part(Slab(-33, -5.5f, -30, 9.5f, 1), kPolymer);
    pen.Part(PistolGrip(1, 3, 13, 8, 4), kWalnut);
    pen.Part(TriggerGuard(8, 2.5f), kBlued);
    // The corners go down the front edge and back up the rear one, both shifting forward as they
    // drop, which makes the curve. The top edge at y 3 is tucked 1 into the receiver, which is
    // painted afterwards.
    pen.Part(
        Poly({{12, 3}, {21, 3}, {25, -7}, {29, -17}, {31, -27}, {23, -28}, {20, -17}, {16, -7}}),
        bakelite);
    pen.Part(Slab(-5, 2, 33, 11, 1.5f), kGunmetal);
    pen.Part(Barrel(30, 56, 11.5f, 1.6f), kBlued);
    pen.Part(Slab(31, 2.5f, 52, 10, 2.5f), kWalnut);
    // Starts 2 inside the wooden handguard, which ends at 52, so no gap opens between them.
    pen.Part(Barrel(50, 80, 7, 1.8f), kBlued);
    pen.Part(Slab(70, 7, 72.5f, 13, 0.5f), kBlued);
    pen.Part(Slab(74, 4.5f, 80, 9.5f, 1), kBlued);
    Grooves(pen, 22, 28, -18, -6, 3, Color{0.1f, 0.03f, 0.0f, 0.35f});
    pen.Detail(Slab(8, 7, 18, 9.5f, 0.5f), kHole);
    pen.Detail(Bore(80, 7, 1.2f), kHole);
}

void PaintTurtler(WeaponPen& pen) {
    const Finish shell = Coat(0x4E9A3A, 0.45f);
    pen.Part(PistolGrip(-2, 4, 14, 9, 4), Coat(0xC9B06A, 0.2f));
    pen.Part(Barrel(28, 40, 7, 3.8f), kGunmetal);
    // A dome from x -12 to 32 with its top at 23, cut flat at y 3. The rim slab painted next spans
    // y 0 to 6 and hides the cut.
    pen.Part(Intersect(Ellipse({10, 6}, {22, 17}), Above(3)), shell);
    pen.Part(Slab(-13, 0, 34, 6, 3), Coat(0xD9C27A, 0.3f));
    // Plates of the shell.
    pen.Detail(Outline(Poly({{4, 9}, {16, 9}, {19, 15}, {13, 20}, {7, 20}, {1, 15}}), 1.0f),
               Color::Hex(0x2C5E22, 0.85f));
    for (const float x : {-9.0f, 27.0f})
        pen.Detail(Outline(Poly({{x, 7}, {x + 6, 7}, {x + 5, 13}, {x + 1, 13}}), 1.0f),
                   Color::Hex(0x2C5E22, 0.85f));
    // This seam and the next mirror each other about x 10, the middle of the dome, and start at
    // the side corners of the central plate. Moving the shell means moving the plate and both
    // seams.
    pen.Detail(Capsule({1, 15}, {-7, 12}, 0.5f), Color::Hex(0x2C5E22, 0.85f));
    pen.Detail(Capsule({19, 15}, {27, 12}, 0.5f), Color::Hex(0x2C5E22, 0.85f));
    Grooves(pen, -10, 32, 1.5f, 4.5f, 8, Color::Hex(0x8A7440, 0.6f));
    pen.Detail(Bore(40, 7, 2.4f), kHole);
}

void PaintSnipurus(WeaponPen& pen) {
    const Finish stock = kOlive;
    pen.Part(Poly({{-4, 11}, {-2, 3}, {-8, -4}, {-14, -4}, {-36, -9}, {-36, 10}}), stock);
    pen.Part(Slab(-37, -9.5f, -33, 10.5f, 1), kPolymer);
    pen.Part(TriggerGuard(6, 3), kBlued);
    pen.Part(Slab(-6, 3, 26, 11.5f, 1.5f), kGunmetal);
    pen.Part(Slab(24, 3.5f, 58, 9, 2), stock);
    pen.Part(Barrel(24, 112, 8, 2.0f), kBlued);
    pen.Part(Slab(108, 4.5f, 118, 11.5f, 1), kGunmetal);
    // The mounts reach up to y 16 and the scope tube begins at 18 - 2.8 = 15.2. Painting the tube
    // after them hides their ends.
    pen.Part(Slab(5, 10.5f, 9, 16, 0.5f), kBlued);
    pen.Part(Slab(27, 10.5f, 31, 16, 0.5f), kBlued);
    pen.Part(Barrel(0, 38, 18, 2.8f), kPolymer);
    pen.Part(Slab(-3, 14.5f, 6, 21.5f, 2), kPolymer);
    pen.Part(Slab(31, 13.5f, 42, 22.5f, 2), kPolymer);
    // The bolt handle lies across the receiver, so it is painted after it, and the knob then
    // covers its lower end.
    pen.Part(Stroke({{10, 8}, {8, 3}}, 1.1f), kSteel);
    pen.Part(Circle({8, 2.5f}, 2.1f), kSteel);
    pen.Detail(Ellipse({41, 18}, {1.1f, 3.5f}), Color::Hex(0x69C8FF));
    // The glint goes over the blue lens, slightly forward and 1.5 above its centre, so it reads as
    // light from above.
    pen.Detail(Ellipse({41.3f, 19.5f}, {0.6f, 1.2f}), Color::White());
    Grooves(pen, 108, 117, 6, 10, 3, kHole);
    pen.Detail(Bore(118, 8, 1.4f), kHole);
}

void PaintMinipukanus(WeaponPen& pen) {
    pen.Part(Slab(-10, -22, 20, -7, 1.5f), kOlive);
    pen.Part(PistolGrip(0, 5, 14, 9, 3), kPolymer);
    // The arch is cut at y 17.5, below the body's top at 19, and the body painted later buries its
    // ends.
    pen.Part(Intersect(Outline(Ellipse({22, 18}, {9, 6}), 2.4f), Above(17.5f)), kPolymer);
    // The belt feeding up from the box.
    pen.Part(Stroke({{19, -13}, {24, -8}, {27, -1}}, 2.2f), kBrass);
    pen.Part(Slab(-18, 4, 30, 19, 3.5f), kGunmetal);
    // Barrels 4.5 apart with radius 2 leave gaps of 0.5 between them. Together they fill y 0 to
    // 13, which the clamps from -1.5 to 14 enclose. The bores at the end repeat these three
    // heights, so both lists change together.
    for (const float y : {2.0f, 6.5f, 11.0f}) pen.Part(Barrel(30, 90, y, 2.0f), kBlued);
    pen.Part(Slab(42, -1.5f, 47, 14, 1.2f), kGunmetal);
    pen.Part(Slab(74, -1.5f, 79, 14, 1.2f), kGunmetal);
    pen.Part(Slab(87, -1.5f, 92, 14, 1.2f), kGunmetal);
    // The marks climb along the belt by (1.5, 2.3) each, from (21, -11) for the first to (27,
    // -1.8) for the fifth.
    for (int i = 0; i < 5; ++i)
        pen.Detail(Capsule({21.0f + i * 1.5f, -11.0f + i * 2.3f},
                           {23.0f + i * 1.5f, -12.0f + i * 2.3f}, 0.5f),
                   Color::Hex(0x7A5A1A));
    Grooves(pen, -14, 10, 8, 15, 6);
    pen.Detail(Slab(-6, -18, 16, -15, 0.5f), Color::Hex(0xD9C27A, 0.8f));
    for (const float y : {2.0f, 6.5f, 11.0f}) pen.Detail(Circle({91, y}, 1.1f), kHole);
}

void PaintGrenowcher(WeaponPen& pen) {
    pen.Part(Poly({{4, 12}, {4, 3}, {-24, -3}, {-24, 8}}), kPolymer);
    pen.Part(Slab(-25, -3.5f, -21, 9, 1), kPolymer);
    pen.Part(PistolGrip(2, 1, 13, 9, 4), kPolymer);
    pen.Part(TriggerGuard(9, -0.5f, 4), kPolymer);
    pen.Part(Barrel(4, 50, 8, 8.5f), kOlive);
    pen.Part(Slab(47, -1.5f, 54, 17.5f, 2), kGunmetal);
    pen.Part(Slab(12, 16, 18, 20, 1), kPolymer);
    // The band is exactly as tall as the barrel, 8 - 8.5 = -0.5 to 16.5, so a change of the
    // barrel's radius must be carried over here.
    pen.Detail(Slab(26, -0.5f, 31, 16.5f, 0.5f), Color::Hex(0xE6C23A));
    pen.Detail(Circle({14, 8}, 1.6f), kSteel.base);
    // A narrow upright ellipse, so the round mouth looks open although the gun is seen from the
    // side.
    pen.Detail(Ellipse({53.2f, 8}, {1.2f, 6.5f}), kHole);
    Sheen(pen, 6, 46, 15, 0.35f);
}

void PaintBazookus(WeaponPen& pen) {
    const Finish tube = Coat(0x56693A, 0.3f);
    pen.Part(PistolGrip(0, 5, 12, 8, 3), kPolymer);
    pen.Part(PistolGrip(26, 5, 10, 7, 2), kPolymer);
    // Flares from the tube's own height, 4 to 18, at x -38 out to 0 to 22 at -46. The tube starts
    // at -40 and covers the seam.
    pen.Part(Poly({{-46, 22}, {-38, 18}, {-38, 4}, {-46, 0}}), kGunmetal);
    pen.Part(Barrel(-40, 68, 11, 7), tube);
    pen.Part(Slab(63, 2.5f, 72, 19.5f, 2), kGunmetal);
    pen.Part(Slab(6, 17, 14, 22.5f, 1), kPolymer);
    pen.Part(Slab(-30, 3, -18, 19, 2.5f), kPolymer);
    // Two stripes 3 wide with a gap of 3, at 36 to 39 and 42 to 45, as tall as the tube.
    for (const float x : {36.0f, 42.0f})
        pen.Detail(Slab(x, 4, x + 3, 18, 0.3f), Color::Hex(0xE6C23A));
    pen.Detail(Ellipse({71.3f, 11}, {1.1f, 6}), kHole);
    pen.Detail(Ellipse({-45, 11}, {1, 8}), kHole);
    Sheen(pen, -36, 62, 16, 0.35f);
}

void PaintPenetrauncher(WeaponPen& pen) {
    pen.Part(Poly({{-4, 10}, {-2, 3}, {-8, -3}, {-32, -7}, {-32, 9}}), kBeech);
    pen.Part(PistolGrip(1, 3, 13, 8.5f, 4), kPolymer);
    pen.Part(TriggerGuard(8, 2.5f), kBlued);
    pen.Part(Slab(-6, 2, 62, 10.5f, 2), kGunmetal);
    pen.Part(Barrel(60, 84, 6, 2.2f), kBlued);
    // The harpoon riding on top, its barbed head past the muzzle.
    pen.Part(Slab(14, 10, 18, 15, 0.5f), kBlued);
    pen.Part(Slab(52, 10, 56, 15, 0.5f), kBlued);
    // The loaded harpoon is the shot itself: it leaves from where it lies.
    pen.Part(Barrel(44, 93, 15, 1.7f), kBrightSteel);
    pen.Part(Poly({{87, 10}, {102, 15}, {87, 20}, {91, 15}}), kBrightSteel);
    // This fin and the next are mirrored about the shaft's axis at y 15, so the two need editing
    // as a pair.
    pen.Part(Poly({{78, 15}, {84, 15}, {78, 20}}), kBrightSteel);
    pen.Part(Poly({{78, 15}, {84, 15}, {78, 10}}), kBrightSteel);
    pen.Detail(Circle({45, 15}, 2.2f), Color::Hex(0xE6C23A));
    pen.Detail(Slab(20, 4.5f, 50, 6.5f, 0.5f), Color::Hex(0xE6C23A));
    pen.Detail(Bore(84, 6, 1.4f), kHole);
}

void PaintAutoseeker(WeaponPen& pen) {
    const Finish tube = Coat(0x8C9BAA, 0.45f);
    pen.Part(PistolGrip(0, 5, 12, 8, 3), kPolymer);
    pen.Part(TriggerGuard(7, 4.5f, 3.6f), kPolymer);
    pen.Part(Poly({{-30, 20}, {-24, 17}, {-24, 5}, {-30, 2}}), kGunmetal);
    pen.Part(Barrel(-26, 66, 11, 7), tube);
    pen.Part(Slab(62, 3, 70, 19, 2), kGunmetal);
    // The seeker: a camera box with a red eye.
    pen.Part(Slab(4, 17, 24, 25, 3), kPolymer);
    // The glow comes first so the discs stay sharp over it. A dark disc of radius 3 under a red
    // one of 2 leaves a rim 1 wide, and the white glint goes last.
    pen.Halo(Circle({20, 21}, 2.5f), Color::Hex(0xFF3030, 0.9f), 4);
    pen.Detail(Circle({20, 21}, 3), Color::Hex(0x3A0A0A));
    pen.Detail(Circle({20, 21}, 2), Color::Hex(0xFF3B30));
    pen.Detail(Circle({19.3f, 21.7f}, 0.7f), Color::White());
    // Both red rings span y 4 to 18, the tube's full height of 11 plus or minus 7, and must follow
    // its radius.
    pen.Detail(Slab(-10, 4, -6, 18, 0.3f), Color::Hex(0xD23A30));
    pen.Detail(Slab(42, 4, 46, 18, 0.3f), Color::Hex(0xD23A30));
    pen.Detail(Ellipse({69.3f, 11}, {1.1f, 6}), kHole);
    Sheen(pen, -22, 60, 16, 0.4f);
}

}  // namespace Brawlmere::art
