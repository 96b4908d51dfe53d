// Guns that shoot something other than lead: rays, fire, air, ice, slime, critters, lightning.
// Their glowing parts carry a soft light so they read on dark arenas too.
#include "game/art/weapon_painters.hpp"
#include "game/art/weapon_parts.hpp"

namespace Brawlmere::art {

using engine::Color;
using engine::Vec2;

namespace {

// A rifle's skeleton stock and pistol grip, shared by the two-handed odd guns.
void RifleBack(WeaponPen& pen, const Finish& stock) {
    // Call this before painting the receiver. The stock's front edge is at x = -4, and each gun
    // that uses it then lays a receiver from x = -6 over that edge to hide the joint. The stock's
    // back, at -30, is also the left side of those guns' body boxes.
    pen.Part(Poly({{-4, 10}, {-4, 3}, {-30, -5}, {-30, 9}}), stock);
    pen.Part(PistolGrip(1, 3, 13, 8.5f, 4), kPolymer);
    pen.Part(TriggerGuard(8, 2.5f), kPolymer);
}

}  // namespace

void PaintFlamepewer(WeaponPen& pen) {
    const Finish tank = Coat(0xC23B2B, 0.5f);
    pen.Part(Capsule({-24, -13}, {12, -13}, 8), tank);
    // The hose goes in before the receiver, whose lower edge at y = 0 then covers the hose's end
    // at (22, 0).
    pen.Part(Stroke({{12, -10}, {20, -6}, {22, 0}}, 1.8f), kPolymer);
    pen.Part(PistolGrip(0, 2, 12, 8.5f, 3), kPolymer);
    pen.Part(PistolGrip(34, 1, 9, 6.5f, 1), kPolymer);
    pen.Part(Slab(-10, 0, 32, 10, 2), kGunmetal);
    pen.Part(Barrel(30, 68, 5, 2.6f), kSteel);
    // The nozzle overlaps the barrel by two pixels and ends at 74, the muzzle x in the weapon's
    // row. Move both together or the flame will leave from the wrong place.
    pen.Part(Slab(66, 1.5f, 74, 8.5f, 1.5f), kBlued);
    pen.Part(Circle({-2, -13}, 4), kBrightSteel);
    pen.Detail(Capsule({-2, -13}, {-0.5f, -10.5f}, 0.5f), Color::Hex(0xC23B2B));
    pen.Detail(Slab(-20, -15, -10, -11, 0.5f), Color::Hex(0xE6C23A));
    // The small pilot flame gets its glow first and its bright core after, so the core stays
    // sharp.
    pen.Halo(Circle({75, 8.5f}, 1.5f), Color::Hex(0x49A6FF, 0.9f), 3);
    pen.Detail(Ellipse({75, 9.5f}, {1.1f, 2}), Color::Hex(0x9ED2FF));
    Sheen(pen, -22, 10, -7.5f, 0.45f);
}

void PaintBinkgun(WeaponPen& pen) {
    const Finish body = Coat(0xD2453A, 0.6f);
    pen.Part(PistolGrip(-2, 5, 14, 9, 5), kPolymer);
    pen.Part(TriggerGuard(5, 3.5f, 3.8f), kSteel);
    pen.Part(Poly({{-6, 15}, {4, 12}, {4, 8}, {-8, 10}}), kBrightSteel);
    pen.Part(Ellipse({9, 8.5f}, {14, 6}), body);
    // Two rings, at 14 to 16.5 and 19 to 21.5, painted over the body so that they seem to go round
    // it. They reach from 1.5 to 15.5, just past the body's 2.5 and 14.5.
    for (const float x : {14.0f, 19.0f})
        pen.Part(Slab(x, 1.5f, x + 2.5f, 15.5f, 1.2f), kBrightSteel);
    pen.Part(Barrel(20, 29, 8.5f, 2.2f), kBrightSteel);
    // Glow and bulb use the same circle; a change to one must be made to the other. The bulb's
    // front, 31 + 4.5 = 35.5, is the right side of the body box.
    pen.Halo(Circle({31, 8.5f}, 4.5f), Color::Hex(0x57F2FF, 0.8f), 5);
    pen.Part(Circle({31, 8.5f}, 4.5f), Coat(0x57F2FF, 0.7f));
    pen.Detail(Circle({30, 9.7f}, 1.6f), Color{1, 1, 1, 0.85f});
}

void PaintTempodowner(WeaponPen& pen) {
    const Finish body = Coat(0x3F7FC8, 0.6f);
    const Finish frost = Coat(0xCFEFFF, 0.6f);
    pen.Part(PistolGrip(-1, 4, 14, 9, 4), Coat(0xE8EEF4, 0.3f));
    pen.Part(TriggerGuard(6, 3, 4), kGunmetal);
    // The frost spikes stand on y = 11 and are painted before the body, whose top is at 13, so
    // their flat bases stay hidden and only the points show.
    for (const float x : {2.0f, 9.0f, 16.0f})
        pen.Part(Poly({{x, 11}, {x + 5, 11}, {x + 1, 18.5f}}), frost);
    pen.Part(Slab(-6, 3, 26, 13, 3), body);
    pen.Part(Barrel(24, 35, 8, 2.6f), kSteel);
    // The crystal is written out twice, for glow and for solid part, and the two lists must stay
    // the same. Its front corner (42, 8) is the muzzle in the weapon's row.
    pen.Halo(Poly({{34, 8}, {38, 3.5f}, {42, 8}, {38, 12.5f}}), Color::Hex(0x9FE8FF, 0.8f), 4);
    pen.Part(Poly({{34, 8}, {38, 3.5f}, {42, 8}, {38, 12.5f}}), Coat(0xBFF4FF, 0.8f));
    pen.Detail(Slab(-2, 6.5f, 20, 8.5f, 1), Color::Hex(0xBFF4FF, 0.9f));
    Sheen(pen, -3, 23, 12, 0.55f);
}

void PaintMastablasta(WeaponPen& pen) {
    const Finish shell = Coat(0xE6E7EC, 0.5f);
    pen.Part(PistolGrip(0, 2, 15, 10, 3), kPolymer);
    // Both fins start a pixel inside the shell, at 14 under its top of 15 and at 2 over its bottom
    // of 1, and go in first so that the shell covers their roots.
    pen.Part(Poly({{8, 14}, {22, 14}, {28, 19}, {13, 19}}), Coat(0xD23A30, 0.4f));
    pen.Part(Poly({{18, 2}, {30, 2}, {26, -6}, {20, -6}}), Coat(0xD23A30, 0.4f));
    pen.Part(Slab(-10, 1, 36, 15, 4), shell);
    pen.Part(Barrel(34, 46, 8, 3.3f), kGunmetal);
    pen.Halo(Slab(44, 4, 50, 12, 1.5f), Color::Hex(0xFF4A3A, 0.8f), 4);
    pen.Part(Slab(44, 4, 50, 12, 1.5f), Coat(0xFF6A50, 0.6f));
    pen.Detail(Slab(-4, 6, 24, 9.5f, 1.5f), Color::Hex(0x2A2C33));
    // Four lights, 4 wide and 6.5 apart, run from -2 to 21.5 and stay within the dark strip of -4
    // to 24 painted just before.
    for (int i = 0; i < 4; ++i)
        pen.Detail(Slab(-2.0f + i * 6.5f, 6.8f, 2.0f + i * 6.5f, 8.7f, 0.8f), Color::Hex(0xFF5A40));
    Grooves(pen, 36, 44, 5, 11, 3, kHole);
}

void PaintHotusMomentus(WeaponPen& pen) {
    RifleBack(pen, kPolymer);
    pen.Part(Slab(-6, 1, 40, 12, 2), kBlued);
    pen.Part(Barrel(38, 82, 6.5f, 2.4f), kGunmetal);
    pen.Part(Slab(80, 2, 86, 11, 1.5f), kBlued);
    // Coils glowing red-hot round the barrel.
    for (int i = 0; i < 6; ++i) {
        const float x = 42.0f + static_cast<float>(i) * 6.5f;
        pen.Halo(Slab(x, 0, x + 3, 13, 1.5f), Color::Hex(0xFF7A1A, 0.55f), 3);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = 42.0f + static_cast<float>(i) * 6.5f;
        pen.Part(Slab(x, 0, x + 3, 13, 1.5f), Coat(0xFF8C2A, 0.6f));
        pen.Detail(Slab(x + 0.8f, 2, x + 2.2f, 11, 0.7f), Color::Hex(0xFFE27A));
    }
    pen.Detail(Slab(2, 5.5f, 34, 8, 1), Color::Hex(0xFF6A1A));
}

void PaintBlowshooher(WeaponPen& pen) {
    const Finish housing = Coat(0xE0822A, 0.45f);
    const Finish tube = Coat(0x8F969E, 0.4f);
    pen.Part(PistolGrip(2, 5, 12, 8.5f, 2), kPolymer);
    // The tube starts at x = 2, and the round housing, painted next, reaches to 6 and hides its
    // square end.
    pen.Part(Poly({{2, 15}, {60, 13.5f}, {76, 19}, {76, 1}, {60, 6.5f}, {2, 5}}), tube);
    pen.Part(Circle({-8, 10}, 14), housing);
    pen.Part(Intersect(Outline(Ellipse({-6, 23}, {9, 4}), 2.3f), Above(23)), kPolymer);
    pen.Detail(Circle({-8, 10}, 9.5f), Color::Hex(0x2E3036));
    for (int i = 0; i < 6; ++i) {
        // Six blades, a sixth of a turn apart, as pi / 3 is 60 degrees. Blade 0 ends at (0.5, 10)
        // and blade 3 opposite it at (-16.5, 10); the hub painted afterwards covers the place
        // where they meet.
        const float a = static_cast<float>(i) * engine::kPi / 3.0f;
        const Vec2 tip = Vec2{-8, 10} + Vec2{std::cos(a), std::sin(a)} * 8.5f;
        pen.Detail(Capsule({-8, 10}, tip, 1.1f), Color::Hex(0x8F969E));
    }
    pen.Detail(Circle({-8, 10}, 2.2f), Color::Hex(0xE0822A));
    pen.Detail(Ellipse({75.3f, 10}, {1, 8}), kHole);
    Sheen(pen, 4, 58, 13, 0.4f);
}

void PaintIdletator(WeaponPen& pen) {
    const Finish body = Coat(0x6B4A8C, 0.45f);
    RifleBack(pen, body);
    pen.Part(Slab(-6, 0, 30, 12, 2.5f), body);
    pen.Part(Slab(62, 1.5f, 68, 10.5f, 2), kGunmetal);
    pen.Part(Circle({45, 6}, 18), Coat(0x303540, 0.2f));
    pen.Detail(Circle({45, 6}, 15.5f), Color::Hex(0x1C2A22));
    // The critter waiting inside: a green blob with big eyes.
    pen.Detail(Ellipse({45, 3}, {8, 6.5f}), Color::Hex(0x7ACB3A));
    pen.Detail(Circle({42, 5}, 2.6f), Color::White());
    pen.Detail(Circle({48.5f, 5}, 2.6f), Color::White());
    // The pupils sit 0.6 forward of the eyes' middles and 0.4 below them, so the critter looks
    // ahead and a little down.
    pen.Detail(Circle({42.6f, 4.6f}, 1.2f), kHole);
    pen.Detail(Circle({49.1f, 4.6f}, 1.2f), kHole);
    // Seven bars around x = 45, from 31.4 to 58.6. Each is a tall strip cut to the circle of 16,
    // and the ring painted next covers the cut ends. They come after the critter so that it sits
    // behind them.
    for (int i = -3; i <= 3; ++i)
        pen.Detail(
            Intersect(Slab(44.0f + i * 4.2f, -14, 46.0f + i * 4.2f, 26, 0), Circle({45, 6}, 16)),
            kSteel.base);
    pen.Detail(Outline(Circle({45, 6}, 16), 1.2f), kSteel.base);
    pen.Detail(Slab(2, 6, 26, 8, 1), Color::Hex(0x7ACB3A));
}

void PaintPluvakus(WeaponPen& pen) {
    const Finish body = Coat(0x4A5360, 0.35f);
    RifleBack(pen, body);
    pen.Part(Slab(-6, 0, 46, 11, 2), body);
    pen.Part(Barrel(44, 68, 5.5f, 2.4f), kGunmetal);
    pen.Part(Slab(66, 0, 74, 11, 2.5f), Coat(0x7BD23A, 0.5f));
    pen.Part(Slab(18, 10, 26, 14, 0.5f), kGunmetal);
    pen.Part(Slab(6, 13, 36, 28, 6), {Color{0.8f, 0.95f, 0.85f, 0.35f}, 0.6f, Grain::Glass});
    // The slime is the tank's shape drawn in by 1.5 and cut flat at y = 23, which leaves clear
    // glass above its surface. The bubbles below are placed under that level, and the highlight at
    // 25 over it.
    pen.Detail(Intersect(Slab(7.5f, 14.5f, 34.5f, 26.5f, 5), Below(23)),
               Color::Hex(0x7BD23A, 0.9f));
    pen.Detail(Circle({14, 18}, 1.6f), Color::Hex(0xC8F58A));
    pen.Detail(Circle({22, 16.5f}, 1.1f), Color::Hex(0xC8F58A));
    pen.Detail(Circle({28, 20}, 1.3f), Color::Hex(0xC8F58A));
    pen.Detail(Capsule({10, 25}, {20, 25}, 0.8f), Color{1, 1, 1, 0.7f});
    pen.Detail(Capsule({71, 0}, {71, -3}, 1.3f), Color::Hex(0x7BD23A));
    pen.Detail(Ellipse({73.5f, 5.5f}, {0.9f, 3.5f}), Color::Hex(0x2C5E1D));
}

void PaintTesler(WeaponPen& pen) {
    RifleBack(pen, kPolymer);
    pen.Part(Slab(-6, 1, 38, 12, 2), kGunmetal);
    pen.Part(Barrel(36, 66, 6.5f, 1.8f), kSteel);
    for (int i = 0; i < 7; ++i) {
        // Seven copper rings with gaps of 1.2: the last ends at 62, short of the ball that starts
        // at 64.5. They are centred on y = 6.5, the barrel's own line.
        const float x = 38.0f + static_cast<float>(i) * 3.6f;
        pen.Part(Slab(x, 0.5f, x + 2.4f, 12.5f, 1.2f), kCopper);
    }
    pen.Halo(Circle({71, 7}, 6.5f), Color::Hex(0x7FD8FF, 0.85f), 6);
    pen.Part(Circle({71, 7}, 6.5f), Coat(0xBDEBFF, 0.8f));
    // The spark's points stay well inside the ball: the farthest corners are about 4.5 from its
    // middle, against a radius of 6.5.
    pen.Detail(Stroke({{67, 9}, {70, 6}, {72, 9}, {75, 5}}, 0.6f), Color::White());
    pen.Detail(Circle({69, 9.5f}, 1.4f), Color{1, 1, 1, 0.9f});
    pen.Detail(Slab(2, 5.5f, 32, 7.5f, 1), Color::Hex(0x7FD8FF));
}

}  // namespace Brawlmere::art
