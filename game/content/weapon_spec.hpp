#pragma once
// The numbers of a weapon, its part of the weapon's row (weapon_table.hpp): what kind it is, what
// it fires, how many shots an action spawns, how fast and how wide they fly, how hard it kicks,
// how quickly it aims, how much ammunition it carries, the damage of one action, the rules its
// shots follow, the family its sound comes from, and the tint of what it fires. The weapon
// templates are built from them; docs/weapons.md is each row's brief.
#include <cstdint>

#include "engine/core/math.hpp"

namespace Brawlmere {

enum class WeaponKind : uint8_t {
    Gun,        // fires projectiles from its muzzle
    Thrown,     // the item itself flies
    Melee,      // hurts by contact
    Lightning,  // fires a lightning emitter
    Critter,    // fires an eater
};

// The body of a shot: its collider and which part of it wounds.
enum class ShotShape : uint8_t {
    None,     // no projectile of its own (melee, lightning, critters)
    Bullet,   // small fast capsule
    Pellet,   // small ball
    Round,    // heavy ball
    Bolt,     // long glowing capsule
    Rocket,   // long body with a blast area
    Grenade,  // ball with a fuse
    Flame,    // soft ball that rises and burns
    Puff,     // a wide air blast
    Shard,    // an ice splinter
    Slime,    // a sticky gob
    Blade,    // a thrown thing with a wounding edge (knives, stars, axes, cards, darts)
    Blunt,    // a thrown thing without an edge (bottles, bricks, snowballs, fireballs)
    Spear,    // a thrown or fired nail
};

enum ShotFlag : uint32_t {
    kShotPlain = 0,
    kSticks = 1u << 0,        // sticks into limbs (throwables: and the arena)
    kExplodes = 1u << 1,      // explodes over the limbs in its blast area on impact
    kBurns = 1u << 2,         // sets the limbs its area touches on fire
    kFreezes = 1u << 3,       // freezes the limb it hits
    kNails = 1u << 4,         // pins a limb and nails it to the arena
    kLaser = 1u << 5,         // a bolt of light: no gravity, a parry destroys it
    kHoming = 1u << 6,        // steers for the opponent's limbs
    kBlows = 1u << 7,         // an air blast
    kSucks = 1u << 8,         // pulls the opponent in
    kFuse = 1u << 9,          // a grenade on a timer
    kLobbed = 1u << 10,       // falls under gravity from the start
    kOneThrow = 1u << 12,     // the hand lets go of it for good
    kFireball = 1u << 13,     // gone the moment it is dropped
    kRandomColor = 1u << 14,  // a light random colour for it and its shots
    kShatters = 1u << 17,     // glass: the weapon and its shot break into shards
};

// The family a weapon's sound comes from: what a ranged weapon fires with, or what a melee
// weapon sounds like as it strikes (Twang, Clang; None only hits).
enum class WeaponSound : uint8_t {
    None,
    Pistol,
    Rifle,
    Shotgun,
    Heavy,
    Laser,
    Throw,
    Zap,
    Twang,
    Clang,
};

struct WeaponSpec {
    WeaponKind kind;
    ShotShape projectile;
    int32_t shotsPerAction;
    float speed;     // launch speed, world units a second
    float spread;    // bound of the aim's random vertical offset, world units, at the hand (about
                     // 0.4 from the shoulder: 0.01 is about 1.4 degrees)
    float recoil;    // world units the hand is pulled back
    float fireRate;  // factor of the aiming speed
    int32_t ammo;
    float damage;  // of one action: shared by its shots; for melee, one hit
    uint32_t flags;
    WeaponSound sound;
    engine::Color tint;  // of its shots and their effects
};

inline constexpr engine::Color kBrass{1.0f, 0.84f, 0.45f, 1.0f};
inline constexpr engine::Color kSteel{0.85f, 0.88f, 0.92f, 1.0f};
inline constexpr engine::Color kFire{1.0f, 0.55f, 0.15f, 1.0f};
inline constexpr engine::Color kIce{0.6f, 0.85f, 1.0f, 1.0f};
inline constexpr engine::Color kCyan{0.3f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kRed{1.0f, 0.3f, 0.3f, 1.0f};
inline constexpr engine::Color kSlime{0.45f, 0.95f, 0.35f, 1.0f};
inline constexpr engine::Color kAir{1.0f, 1.0f, 1.0f, 0.35f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace Brawlmere
