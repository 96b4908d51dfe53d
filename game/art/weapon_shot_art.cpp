/*
 * Paints shots in flight, spent containers and the muzzle flash by stacking simple shapes on a pen
 * and returning the drawn sprite. The shot and container painters take the picture's size from the
 * look, centre it on the origin and pick a recipe in a switch; looks without a picture return an
 * empty sprite before anything is drawn. Helpers for bolts, flames and fins add to the caller's
 * pen. The order of calls within a recipe is its layering, except that halos go beneath everything
 * wherever they are added.
 */
#include "game/art/weapon_shot_art.hpp"

#include <cmath>

#include "game/art/weapon_parts.hpp"

namespace Brawlmere {

namespace {

using namespace art;
using engine::Color;
using engine::Vec2;

// A pen over a box of `size` centred on the shot's middle.
WeaponPen Centred(Vec2 size, float margin = kWeaponInk + 2.0f) {
    // Centring on zero makes Draw's default pivot the middle of the picture: a size of 10 by 6
    // spans -5 to 5 and -3 to 3.
    return WeaponPen(Box(-size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f), margin);
}

// A streak of light fading towards its tail (-x).
void Bolt(WeaponPen& pen, float length, float radius, Color glow, Color core) {
    const float h = length * 0.5f;
    // The axis stops one radius short at both ends so the round caps land on the full length:
    // length 20 and radius 2 give an axis from -8 to 8. The length should therefore exceed twice
    // the radius.
    pen.Halo(Capsule({-h + radius, 0}, {h - radius, 0}, radius), WithAlpha(glow, 0.85f),
             radius * 2.2f);
    pen.Detail(Capsule({-h + radius, 0}, {h - radius, 0}, radius), [h, glow](Vec2 p) {
        // Opacity climbs from 0.35 at the tail to 1 at the nose, passing 0.675 in the middle.
        return WithAlpha(glow, 0.35f + 0.65f * std::clamp((p.x + h) / (2 * h), 0.0f, 1.0f));
    });
    // The core starts at 40% of the half-length behind the middle, which leaves the tail as pure
    // glow.
    pen.Detail(Capsule({-h * 0.4f, 0}, {h - radius, 0}, radius * 0.5f), core);
}

// The two side puffs sit behind `at`, and the hotter discs step forward as they shrink, so the
// fire seems to stream towards -x. At radius 12 the palest disc has radius 4.2 and sits 3 ahead of
// the centre.
void Flames(WeaponPen& pen, Vec2 at, float radius) {
    const Shape puff = Union(
        Union(Circle(at, radius), Circle(at + Vec2{-radius * 0.7f, radius * 0.4f}, radius * 0.65f)),
        Circle(at + Vec2{-radius * 0.5f, -radius * 0.45f}, radius * 0.6f));
    pen.Halo(puff, Color::Hex(0xFF7A1A, 0.75f), radius * 0.6f);
    pen.Detail(puff, Color::Hex(0xF2561A));
    pen.Detail(Circle(at + Vec2{radius * 0.1f, 0}, radius * 0.68f), Color::Hex(0xFFA82A));
    pen.Detail(Circle(at + Vec2{radius * 0.25f, 0}, radius * 0.35f), Color::Hex(0xFFF2A0));
}

// A mirrored pair swept backwards: x = -8 and radius 3 put the upper root from -8 to -4 at y 3 and
// its tip from -10 to -9 at y 5.5. The radius should match the hull's half-height so that the
// roots meet it.
void Fins(WeaponPen& pen, float x, float radius, const Finish& finish) {
    pen.Part(Poly({{x, radius}, {x + 4, radius}, {x - 1, radius + 2.5f}, {x - 2, radius + 2.5f}}),
             finish);
    pen.Part(
        Poly({{x, -radius}, {x + 4, -radius}, {x - 1, -radius - 2.5f}, {x - 2, -radius - 2.5f}}),
        finish);
}

// Body pixels a shot's picture reaches past its box. Flames and air are drawn as big as the heat
// and the blast they carry (their triggers reach well past the solid box); at the box's own size
// they read as dots at phone size.
float Reach(ShotLook shot) {
    switch (shot) {
        case ShotLook::Flame:
            // The rearmost puff of the flame ends about 22.5 behind the middle, so this margin
            // holds the fire's body whatever the box. Enlarging the flames below means raising it.
            return 24.0f;
        case ShotLook::AirPuff:
            // The gust's streaks start 39.5 behind the middle and its body ends 38 ahead, both
            // inside this margin alone.
            return 44.0f;
        default:
            return kWeaponInk + 2.0f;
    }
}

}  // namespace

engine::Sprite PaintShot(ShotLook shot) {
    // The size sets the canvas and the length of the bolts. The other recipes use fixed
    // coordinates, so changing a size does not rescale them and may crop them.
    const Vec2 size = ShotSize(shot);
    WeaponPen pen = Centred(size, Reach(shot));
    switch (shot) {
        case ShotLook::None:
        case ShotLook::Thrown:
            return {};
        case ShotLook::Bullet:
            pen.Halo(Capsule({-4, 0}, {2, 0}, 1), Color::Hex(0xFFD27A, 0.5f), 2.5f);
            // Case and nose are joined into one piece, so they share one outline and one sweep of
            // shading with no seam between them.
            pen.Part(Union(Slab(-4, -1.4f, 1.5f, 1.4f, 0.4f), Ellipse({1.5f, 0}, {2.5f, 1.4f})),
                     kCopper);
            break;
        case ShotLook::HeavyRound:
            pen.Halo(Capsule({-5, 0}, {3, 0}, 1.5f), Color::Hex(0xFFD27A, 0.5f), 3);
            pen.Part(Union(Slab(-5, -2.3f, 2, 2.3f, 0.6f), Ellipse({2, 0}, {3, 2.3f})), kCopper);
            // At 0.7 alpha the darker base band still lets the copper's shading through.
            pen.Detail(Slab(-5, -2.3f, -3.5f, 2.3f, 0.3f), Color::Hex(0x8A4A22, 0.7f));
            break;
        case ShotLook::Pellet:
            pen.Part(Circle({0, 0}, 1.9f), Coat(0x5A606A, 0.7f));
            break;
        case ShotLook::LeadBall:
            pen.Part(Circle({0, 0}, 2.4f), Coat(0x6E747C, 0.6f));
            break;
        case ShotLook::Tracer:
            // The four bolt looks differ only in radius and colours; their length follows the
            // shot's size.
            Bolt(pen, size.x, 1.4f, Color::Hex(0xFFB43A), Color::Hex(0xFFF6D8));
            break;
        case ShotLook::CyanLaser:
            Bolt(pen, size.x, 1.8f, Color::Hex(0x3AE8FF), Color::White());
            break;
        case ShotLook::RedLaser:
            Bolt(pen, size.x, 1.8f, Color::Hex(0xFF3A3A), Color::Hex(0xFFE0E0));
            break;
        case ShotLook::HotBolt:
            Bolt(pen, size.x, 2.3f, Color::Hex(0xFF7A1A), Color::Hex(0xFFE27A));
            break;
        case ShotLook::GreenShell:
            pen.Part(Ellipse({0, 0}, {6, 5}), Coat(0x4E9A3A, 0.5f));
            pen.Detail(Outline(Poly({{-2, -1.5f}, {2, -1.5f}, {3, 1}, {0, 3}, {-3, 1}}), 0.8f),
                       Color::Hex(0x2C5E22));
            pen.Detail(Outline(Ellipse({0, 0}, {4.8f, 3.9f}), 0.8f), Color::Hex(0xD9C27A));
            break;
        case ShotLook::Card:
            pen.Part(Slab(-5.5f, -7.5f, 5.5f, 7.5f, 1.5f), Coat(0xF7F4EC, 0.3f));
            // Inset by 1.5 on each side, which leaves an even pale border round the red panel.
            pen.Detail(Slab(-4, -6, 4, 6, 1), Color::Hex(0xC8352E));
            pen.Detail(Outline(Poly({{0, -4}, {2.5f, 0}, {0, 4}, {-2.5f, 0}}), 0.8f),
                       Color::Hex(0xF7F4EC));
            break;
        case ShotLook::Grenade:
            pen.Part(Ellipse({0, 0}, {5.5f, 4.5f}), kOlive);
            pen.Detail(Slab(-1.2f, -4.5f, 1.2f, 4.5f, 0), Color::Hex(0xE6C23A));
            pen.Detail(Circle({-2.5f, 2}, 1), Color{1, 1, 1, 0.5f});
            break;
        case ShotLook::Rocket: {
            // The trail's front end at -7 lies under the hull, which starts at -8 and is added
            // later, so no gap shows between fire and rocket. Tail and nose reach -16 and 16,
            // which keeps the whole picture balanced about its turning point.
            const Shape trail = Poly({{-16, 0}, {-9, -2.8f}, {-7, 0}, {-9, 2.8f}});
            pen.Halo(trail, Color::Hex(0xFF8A1A, 0.8f), 3);
            pen.Detail(trail, Color::Hex(0xFFB02A));
            pen.Detail(Poly({{-13, 0}, {-8.5f, -1.4f}, {-8.5f, 1.4f}}), Color::Hex(0xFFF2A0));
            Fins(pen, -8, 3, kGunmetal);
            pen.Part(Union(Slab(-8, -3, 8, 3, 1), Poly({{7, -3}, {16, 0}, {7, 3}})), kOlive);
            pen.Detail(Slab(5, -3, 7, 3, 0), Color::Hex(0xE6C23A));
            break;
        }
        case ShotLook::Missile: {
            // The same build at a smaller scale: the trail runs half a pixel under the hull, and
            // the ends lie at -10 and 10.
            const Shape trail = Poly({{-10, 0}, {-6, -1.8f}, {-4.5f, 0}, {-6, 1.8f}});
            pen.Halo(trail, Color::Hex(0xFF8A1A, 0.8f), 2.5f);
            pen.Detail(trail, Color::Hex(0xFFC04A));
            Fins(pen, -5, 2, Coat(0xD23A30, 0.4f));
            pen.Part(Union(Slab(-5, -2, 5, 2, 1), Poly({{4, -2}, {10, 0}, {4, 2}})),
                     Coat(0xE6E7EC, 0.5f));
            pen.Detail(Circle({6.5f, 0}, 1), Color::Hex(0xFF3B30));
            break;
        }
        case ShotLook::Flame:
            // A ball of fire licking back along its flight.
            Flames(pen, {-13, 4}, 7);
            Flames(pen, {-8, -4}, 8);
            Flames(pen, {1, 0}, 12);
            break;
        case ShotLook::Harpoon:
            pen.Part(Barrel(-29, 20, 0, 1.3f), kSteel);
            // The last point pulls the back edge in to x = 21, leaving two barbs that sweep back
            // to 18.
            pen.Part(Poly({{18, -3.5f}, {29, 0}, {18, 3.5f}, {21, 0}}), kBrightSteel);
            pen.Part(Poly({{10, 0}, {15, 0}, {10, 4}}), kBrightSteel);
            pen.Part(Poly({{10, 0}, {15, 0}, {10, -4}}), kBrightSteel);
            pen.Detail(Circle({-28, 0}, 1.6f), kGunmetal.base);
            break;
        case ShotLook::AirPuff: {
            // A gust as wide as the blast it pushes with: a faint body, curls and streaks.
            const Color air{0.92f, 0.97f, 1.0f, 0.22f};
            // Built from details alone, the gust gets no ink outline. The circles are merged first
            // because separate translucent fills would add up and show darker lenses where they
            // overlap.
            pen.Detail(
                Union(Circle({8, 0}, 30), Union(Circle({-14, 14}, 19), Circle({-14, -14}, 19))),
                air);
            pen.Detail(Union(Circle({11, 0}, 17), Circle({-5, 5}, 12)),
                       Color{0.95f, 0.98f, 1, 0.25f});
            // Each ring is cut off at 35% of its radius below the middle, so the one of radius 20
            // keeps only what lies above y = -7 and reads as a curl.
            for (const float r : {11.0f, 20.0f, 29.0f})
                pen.Detail(Intersect(Outline(Circle({2, 0}, r), 2.2f), Above(-r * 0.35f)),
                           Color{1, 1, 1, 0.75f});
            for (const float y : {-21.0f, -7.0f, 9.0f, 22.0f})
                pen.Detail(Capsule({-38, y}, {-20, y * 0.9f}, 1.5f), Color{1, 1, 1, 0.6f});
            break;
        }
        case ShotLook::IceShard: {
            const Shape shard =
                Poly({{-8.5f, -1.5f}, {-3, -3.5f}, {8.5f, 0}, {-3, 3.5f}, {-8.5f, 1.5f}});
            pen.Halo(shard, Color::Hex(0x9FE8FF, 0.7f), 3);
            pen.Part(shard, Coat(0xBFF4FF, 0.8f));
            pen.Detail(Poly({{-3, 0}, {8, 0}, {-3, 3}}), Color{1, 1, 1, 0.55f});
            break;
        }
        case ShotLook::SlimeGob:
            // The triangle draws the round blob out into a tail at -5.5, level with the front at
            // 5.5, so the gob turns about its true middle.
            pen.Part(Union(Circle({1.5f, 0}, 4), Poly({{1.5f, -4}, {-5.5f, 0}, {1.5f, 4}})),
                     Coat(0x7BD23A, 0.7f));
            pen.Detail(Circle({2.5f, 1.5f}, 1.2f), Color{1, 1, 1, 0.8f});
            break;
    }
    return pen.Draw();
}

engine::Sprite PaintContainer(ContainerLook container) {
    WeaponPen pen = Centred(ContainerSize(container));
    switch (container) {
        case ContainerLook::NoContainer:
            return {};
        case ContainerLook::Casing:
            pen.Part(Slab(-3, -1.5f, 3, 1.5f, 0.4f), kBrass);
            pen.Detail(Slab(-3, -1.5f, -2.2f, 1.5f, 0), Color::Hex(0x8A6A1E));
            // The dark ellipse makes the +x end the open mouth; the darker band at the other end
            // marks the base.
            pen.Detail(Ellipse({3, 0}, {0.5f, 1}), kHole);
            break;
        case ContainerLook::Shell:
            pen.Part(Slab(-5, -2.5f, 2, 2.5f, 0.6f), Coat(0xC8352E, 0.45f));
            // The brass end faces +x here, the other way round from the two casings. It overlaps
            // the red tube by half a pixel to close the joint.
            pen.Part(Slab(1.5f, -2.5f, 5, 2.5f, 0.5f), kBrass);
            pen.Detail(Slab(4.2f, -2.5f, 5, 2.5f, 0), Color::Hex(0x8A6A1E));
            break;
        case ContainerLook::BigCasing:
            // Body, shoulder and neck overlap and are merged, so the outline follows the
            // bottleneck without seams across it.
            pen.Part(Union(Slab(-5.5f, -2, 2, 2, 0.4f),
                           Union(Poly({{2, -2}, {3.5f, -1.1f}, {3.5f, 1.1f}, {2, 2}}),
                                 Slab(3, -1.1f, 5.5f, 1.1f, 0.3f))),
                     kBrass);
            pen.Detail(Slab(-5.5f, -2, -4.6f, 2, 0), Color::Hex(0x8A6A1E));
            break;
    }
    return pen.Draw();
}

engine::Sprite PaintMuzzleFlash() {
    const Vec2 size = kMuzzleFlashSize;
    // The box starts at x = 0 and the margin equals the halo's reach, so the glow has room behind
    // the muzzle. The pivot therefore lies 3.5 body pixels in from the picture's left edge, not on
    // it.
    WeaponPen pen(Box(0, -size.y * 0.5f, size.x, size.y * 0.5f), 3.5f);
    const Shape star =
        Poly({{0, -2.5f}, {7, -7.5f}, {9, -3}, {22, 0}, {9, 3}, {7, 7.5f}, {0, 2.5f}});
    pen.Halo(star, Color::Hex(0xFFB030, 0.8f), 3.5f);
    pen.Detail(star, Color::Hex(0xFF8A1A));
    // A smaller star with the same back edge line: the flash grows hotter towards the muzzle, and
    // with no pieces in it there is no ink.
    pen.Detail(Poly({{0, -1.8f}, {6, -4.5f}, {8, -2}, {16, 0}, {8, 2}, {6, 4.5f}, {0, 1.8f}}),
               Color::Hex(0xFFD24A));
    pen.Detail(Ellipse({4.5f, 0}, {4.5f, 2}), Color::Hex(0xFFFBE8));
    return pen.Draw({0, 0});
}

}  // namespace Brawlmere
