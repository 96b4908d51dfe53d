#pragma once
// The look of a weapon, its part of the weapon's row (game/content/weapon_table.hpp): the drawn
// body, the points the templates take from the picture (all in body pixels around the holding
// hand, +x forward), what its shot and spent container look like, how big its muzzle flash is,
// and who draws it.
#include <cstdint>

#include "engine/core/math.hpp"

namespace Brawlmere {

namespace art {
class WeaponPen;
}

// What a shot looks like in flight; Thrown is the weapon itself, turning about its middle.
enum class ShotLook : uint8_t {
    None,
    Thrown,
    Bullet,
    HeavyRound,
    Pellet,
    Tracer,
    GreenShell,
    Card,
    Grenade,
    Rocket,
    Flame,
    CyanLaser,
    LeadBall,
    Harpoon,
    HotBolt,
    AirPuff,
    IceShard,
    Missile,
    RedLaser,
    SlimeGob,
};

enum class ContainerLook : uint8_t { NoContainer, Casing, Shell, BigCasing };

using WeaponPainter = void (*)(art::WeaponPen&);

struct WeaponLook {
    engine::Rect body;  // the drawn body
    engine::Vec2 muzzle;
    engine::Vec2 ejector;
    engine::Vec2 grip;  // the front hand of a two-handed weapon; the hand itself otherwise
    ShotLook shot;
    ContainerLook container;
    float flash;  // the muzzle flash's scale; 0 for weapons that fire without one
    WeaponPainter paint;
};

// From the two corners, as the rows are written.
constexpr engine::Rect Box(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1 - x0, y1 - y0};
}

// The drawn box of a shot or container, in body pixels; zero for None (and for Thrown, whose
// box is the weapon's own).
engine::Vec2 ShotSize(ShotLook shot);
engine::Vec2 ContainerSize(ContainerLook container);
// The muzzle flash at scale 1, in body pixels; its pivot is the middle of its back edge.
inline constexpr engine::Vec2 kMuzzleFlashSize{22.0f, 16.0f};

}  // namespace Brawlmere
