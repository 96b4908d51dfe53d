#pragma once
// Every weapon of the catalogue as one row of numbers: what kind it is, what it fires, how many
// shots an action spawns, how fast and how wide they fly, how hard it kicks, how quickly it
// aims, how much ammunition it carries, the damage of one action, the rules its shots follow,
// the family its firing sound comes from, and the tint of what it fires. The weapon templates
// are built from these rows; docs/weapons.md is each row's brief. Whether a weapon is melee,
// two-handed or automatic is the catalogue's (its weapon table), checked against the kinds here
// when the catalogue compiles.
#include <cstdint>
#include <span>
#include <string_view>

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
    kBounces = 1u << 11,      // bounces off the arena before its flight ends
    kOneThrow = 1u << 12,     // the hand lets go of it for good
    kFireball = 1u << 13,     // gone the moment it is dropped
    kRandomColor = 1u << 14,  // a light random colour for it and its shots
    kShortLived = 1u << 15,   // burns out after a moment (flames)
    kPierces = 1u << 16,      // goes through the first limb it hits, wounding it, and flies on
};

enum class WeaponSound : uint8_t { None, Pistol, Rifle, Shotgun, Heavy, Laser, Throw, Zap };

struct WeaponSpec {
    std::string_view unlockName;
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
    engine::Color look;  // the tint of its shots and their effects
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

namespace weapon_rows {
using enum WeaponKind;
using enum ShotShape;

// In catalogue order, entries 1 … 52 of the weapons list.
inline constexpr WeaponSpec kWeaponSpecs[] = {
    // name            kind     shot     n  speed spread recoil rate ammo dmg  flags sound look
    {"Pulalker", Gun, Bullet, 1, 22, 0.01f, 0.15f, 1.0f, 12, 2.0f, kShotPlain, WeaponSound::Pistol, kBrass},
    {"Kunaidur", Thrown, Blade, 1, 20, 0, 0, 1.3f, 10, 3.5f, kSticks, WeaponSound::Throw, kSteel},
    {"Boomboster", Gun, Pellet, 6, 18, 0.15f, 0.35f, 0.6f, 6, 12.0f, kShotPlain, WeaponSound::Shotgun, kSteel},
    {"Rattatacker", Gun, Bullet, 1, 24, 0.03f, 0.08f, 1.2f, 40, 1.5f, kShotPlain, WeaponSound::Rifle, kBrass},
    {"Minipuffer", Gun, Round, 1, 20, 0.008f, 0.4f, 0.5f, 6, 2.6f, kShotPlain, WeaponSound::Heavy, kSteel},
    {"Bottle", Thrown, Blunt, 1, 12, 0, 0, 0.8f, 1, 1.5f, kOneThrow | kLobbed, WeaponSound::Throw, kSlime},
    {"Snowball", Thrown, Blunt, 1, 14, 0, 0, 1.7f, 20, 3.0f, kLobbed, WeaponSound::Throw, kWhite},
    {"Axe", Thrown, Blade, 1, 16, 0, 0, 0.7f, 6, 4.0f, kSticks | kLobbed, WeaponSound::Throw, kSteel},
    {"Soroka", Gun, Bullet, 1, 26, 0.03f, 0.1f, 1.2f, 30, 1.5f, kBounces, WeaponSound::Rifle, kBrass},
    {"Turtler", Gun, Round, 1, 12, 0.1f, 0.2f, 1.0f, 20, 1.1f, kBounces | kLobbed, WeaponSound::Heavy, kSlime},
    {"Ninjuken", Thrown, Blade, 1, 24, 0, 0, 1.3f, 12, 2.0f, kSticks, WeaponSound::Throw, kSteel},
    {"Snipurus", Gun, Bullet, 1, 45, 0, 0.5f, 0.3f, 5, 2.0f, kPierces, WeaponSound::Rifle, kWhite},
    {"Minipukanus", Gun, Bullet, 1, 30, 0.04f, 0.05f, 1.6f, 60, 1.5f, kShotPlain, WeaponSound::Rifle, kBrass},
    {"Deck of Cards", Thrown, Blade, 3, 18, 0.12f, 0, 1.0f, 10, 9.6f, kSticks | kRandomColor, WeaponSound::Throw, kWhite},
    {"Dart", Thrown, Blade, 1, 22, 0, 0, 1.7f, 12, 3.0f, kSticks, WeaponSound::Throw, kRed},
    {"Spear", Thrown, Spear, 1, 18, 0, 0, 0.6f, 1, 2.5f, kNails | kOneThrow, WeaponSound::Throw, kSteel},
    {"Grenowcher", Gun, Grenade, 1, 11, 0.1f, 0.3f, 0.6f, 6, 2.0f, kFuse | kLobbed, WeaponSound::Heavy, kSlime},
    {"Bazookus", Gun, Rocket, 1, 10, 0, 0.5f, 0.25f, 4, 1.2f, kExplodes, WeaponSound::Heavy, kFire},
    {"Headknocker", Melee, None, 0, 0, 0, 0, 0.6f, 0, 1.4f, kShotPlain, WeaponSound::None, kWhite},
    {"Katana", Melee, None, 0, 0, 0, 0, 1.4f, 0, 1.0f, kShotPlain, WeaponSound::None, kWhite},
    {"Grenady", Thrown, Grenade, 1, 11, 0, 0, 0.8f, 1, 6.0f, kFuse | kOneThrow | kLobbed, WeaponSound::Throw, kSlime},
    {"Knifus", Thrown, Blade, 1, 20, 0, 0, 1.0f, 10, 2.5f, kSticks, WeaponSound::Throw, kSteel},
    {"Saberus", Melee, None, 0, 0, 0, 0, 1.1f, 0, 1.1f, kShotPlain, WeaponSound::None, kWhite},
    {"Lightwaver", Melee, None, 0, 0, 0, 0, 1.2f, 0, 1.0f, kShotPlain, WeaponSound::None, kCyan},
    {"Chainroller", Melee, None, 0, 0, 0, 0, 1.8f, 0, 0.5f, kShotPlain, WeaponSound::None, kWhite},
    {"Flamepewer", Gun, Flame, 1, 14, 0.1f, 0.02f, 2.5f, 80, 1.0f, kBurns | kShortLived, WeaponSound::Heavy, kFire},
    {"Flame Cocktail", Thrown, Blunt, 1, 12, 0, 0, 0.8f, 1, 1.0f, kBurns | kExplodes | kOneThrow | kLobbed, WeaponSound::Throw, kFire},
    {"Binkgun", Gun, Bolt, 1, 26, 0.01f, 0.1f, 1.2f, 15, 2.2f, kLaser | kBounces, WeaponSound::Laser, kCyan},
    {"Mustol", Gun, Round, 1, 22, 0.01f, 0.45f, 0.45f, 4, 6.0f, kLobbed, WeaponSound::Pistol, kSteel},
    {"Penetrauncher", Gun, Spear, 1, 32, 0, 0.4f, 0.8f, 5, 5.5f, kNails, WeaponSound::Heavy, kSteel},
    {"Ball of Fire", Thrown, Blunt, 1, 14, 0, 0, 1.0f, 10, 1.2f, kBurns | kFireball, WeaponSound::Throw, kFire},
    {"Idletator", Critter, None, 1, 4, 0, 0.3f, 0.5f, 5, 0, kShotPlain, WeaponSound::Heavy, kSlime},
    {"Hotus-Momentus", Gun, Bolt, 1, 24, 0.035f, 0.06f, 1.4f, 40, 1.0f, kBurns | kLaser, WeaponSound::Laser, kFire},
    {"Blowshooher", Gun, Puff, 1, 14, 0.3f, 0, 2.0f, 60, 0.8f, kBlows, WeaponSound::Shotgun, kAir},
    {"Tempodowner", Gun, Shard, 1, 20, 0.01f, 0.15f, 0.8f, 10, 2.5f, kFreezes, WeaponSound::Laser, kIce},
    {"Crowbar", Melee, None, 0, 0, 0, 0, 1.0f, 0, 1.0f, kShotPlain, WeaponSound::None, kWhite},
    {"Brick", Thrown, Blunt, 1, 12, 0, 0, 0.6f, 1, 2.2f, kOneThrow | kLobbed, WeaponSound::Throw, kRed},
    {"Autoseeker", Gun, Rocket, 1, 8, 0, 0.3f, 0.25f, 5, 0.2f, kHoming | kExplodes, WeaponSound::Heavy, kRed},
    {"Stikus-Bombus", Thrown, Grenade, 1, 12, 0, 0, 0.7f, 4, 2.5f, kFuse | kSticks | kLobbed, WeaponSound::Throw, kRed},
    {"Suckus-Explodus", Thrown, Grenade, 1, 10, 0, 0, 0.6f, 1, 2.5f, kFuse | kSucks | kOneThrow | kLobbed, WeaponSound::Throw, kCyan},
    {"Uzikus", Gun, Bullet, 1, 30, 0.03f, 0.06f, 1.4f, 40, 1.5f, kShotPlain, WeaponSound::Pistol, kBrass},
    {"Autoshotgunus", Gun, Pellet, 4, 18, 0.1f, 0.2f, 0.8f, 16, 6.0f, kShotPlain, WeaponSound::Shotgun, kSteel},
    {"Machetus", Melee, None, 0, 0, 0, 0, 0.9f, 0, 1.3f, kShotPlain, WeaponSound::None, kWhite},
    {"Guitar", Melee, None, 0, 0, 0, 0, 0.8f, 0, 0.9f, kShotPlain, WeaponSound::None, kWhite},
    {"Sword", Melee, None, 0, 0, 0, 0, 1.1f, 0, 1.1f, kShotPlain, WeaponSound::None, kWhite},
    {"Basebatus", Melee, None, 0, 0, 0, 0, 0.9f, 0, 1.0f, kShotPlain, WeaponSound::None, kWhite},
    {"Rubbatus", Melee, None, 0, 0, 0, 0, 1.0f, 0, 0.3f, kShotPlain, WeaponSound::None, kWhite},
    {"Mastablasta", Gun, Bolt, 1, 26, 0.03f, 0.05f, 1.1f, 45, 1.5f, kLaser, WeaponSound::Laser, kRed},
    {"Pluvakus", Gun, Slime, 1, 12, 0.3f, 0.05f, 1.2f, 40, 0.3f, kSticks | kLobbed, WeaponSound::Shotgun, kSlime},
    {"Grass Sword", Melee, None, 0, 0, 0, 0, 2.0f, 0, 0.6f, kShotPlain, WeaponSound::None, kWhite},
    {"Tesler", Lightning, None, 1, 0, 0, 0.3f, 0.6f, 8, 0, kShotPlain, WeaponSound::Zap, kCyan},
    {"Panos", Melee, None, 0, 0, 0, 0, 1.0f, 0, 1.1f, kShotPlain, WeaponSound::None, kWhite},
};
}  // namespace weapon_rows

using weapon_rows::kWeaponSpecs;

inline constexpr std::span<const WeaponSpec> WeaponSpecs() {
    return kWeaponSpecs;
}

// The row of a weapon by unlock name, or none.
constexpr const WeaponSpec* WeaponSpecOf(std::string_view unlockName) {
    for (const WeaponSpec& spec : kWeaponSpecs)
        if (spec.unlockName == unlockName) return &spec;
    return nullptr;
}

}  // namespace Brawlmere
