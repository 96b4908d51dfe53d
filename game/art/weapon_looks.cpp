/*
 * Holds the fixed catalogue of weapon looks and answers lookups on it. The table is built at
 * compile time and never changes, so there is nothing to set up and the functions can be called in
 * any order. A caller takes the whole list or finds one row by name, and the row carries the body
 * box, the points, the flash scale and the painter. Shots and containers are stored only as enum
 * names; two further lookups turn those into drawn sizes by using the enum value as an array
 * index, so enum order and array order must change together.
 */
#include "game/art/weapon_looks.hpp"

#include <iterator>

#include "game/art/weapon_painters.hpp"

namespace Brawlmere {

namespace {

using enum ShotLook;
using enum ContainerLook;
using namespace art;

// Sizes are the fighter's own pixels: a hand is 16 across, a forearm 42 long, the fighter 256
// tall. Guns hold their grip in the hand with the barrel's line a little above it; blades and
// clubs hold the hilt in the hand; throwables leave from their middle (the muzzle is theirs).
//   name, body box (x0, y0, x1, y1), muzzle, ejector, grip,
//   shot, container, muzzle flash scale, painter
// clang-format off
constexpr WeaponLook kLooks[] = {
    {"Pulalker", Box(-12, -11, 30, 14.5f), {30, 8}, {8, 13}, {},
     Bullet, Casing, 1.0f, PaintPulalker},
    {"Kunaidur", Box(-18, -4.5f, 32, 4.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintKunaidur},
    {"Boomboster", Box(-33, -9.5f, 76, 14.5f), {76, 9}, {12, 12}, {42, 1},
     Pellet, Shell, 1.6f, PaintBoomboster},
    {"Rattatacker", Box(-32, -24, 84, 19), {84, 8}, {14, 13}, {50, 2},
     Bullet, Casing, 1.2f, PaintRattatacker},
    {"Minipuffer", Box(-11.5f, -13.5f, 24, 15), {24, 9}, {}, {},
     HeavyRound, NoContainer, 1.2f, PaintMinipuffer},
    {"Bottle", Box(-6, -6.5f, 32, 6.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintBottle},
    {"Snowball", Box(3, -5.5f, 20.5f, 11.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintSnowball},
    {"Axe", Box(-14, -5, 47, 19.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintAxe},
    {"Soroka", Box(-33, -28, 80, 13), {80, 7}, {12, 12}, {44, 1},
     Bullet, Casing, 1.2f, PaintSoroka},
    {"Turtler", Box(-13, -10, 40, 23), {40, 7}, {}, {},
     GreenShell, NoContainer, 1.3f, PaintTurtler},
    {"Ninjuken", Box(-5.5f, -13.5f, 21.5f, 13.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintNinjuken},
    {"Snipurus", Box(-37, -9.5f, 118, 22.5f), {118, 8}, {8, 12}, {46, 2},
     Tracer, BigCasing, 1.5f, PaintSnipurus},
    {"Minipukanus", Box(-18, -22, 92, 25), {92, 6}, {14, -10}, {26, 20},
     Bullet, Casing, 1.1f, PaintMinipukanus},
    {"Deck of Cards", Box(-7, 0, 18, 20), {7, 10}, {}, {},
     Card, NoContainer, 0, PaintDeckOfCards},
    {"Dart", Box(-17, -5, 33, 5), {}, {}, {},
     Thrown, NoContainer, 0, PaintDart},
    {"Spear", Box(-45, -5, 90, 5), {}, {}, {},
     Thrown, NoContainer, 0, PaintSpear},
    {"Grenowcher", Box(-25, -12, 54, 20), {54, 8}, {}, {},
     Grenade, NoContainer, 1.4f, PaintGrenowcher},
    {"Bazookus", Box(-46, -7, 72, 22.5f), {72, 11}, {}, {26, 0},
     Rocket, NoContainer, 1.7f, PaintBazookus},
    {"Headknocker", Box(-14, -15.5f, 63.5f, 15.5f), {}, {}, {},
     None, NoContainer, 0, PaintHeadknocker},
    {"Katana", Box(-18, -6, 116, 11), {}, {}, {},
     None, NoContainer, 0, PaintKatana},
    {"Grenady", Box(3, -9, 22, 18), {}, {}, {},
     Thrown, NoContainer, 0, PaintGrenady},
    {"Knifus", Box(-12, -3.5f, 36, 4), {}, {}, {},
     Thrown, NoContainer, 0, PaintKnifus},
    {"Saberus", Box(-15, -13, 106, 16.5f), {}, {}, {},
     None, NoContainer, 0, PaintSaberus},
    {"Lightwaver", Box(-15, -4, 110.5f, 4), {}, {}, {},
     None, NoContainer, 0, PaintLightwaver},
    {"Chainroller", Box(-15, -12, 86, 19), {}, {}, {},
     None, NoContainer, 0, PaintChainroller},
    {"Flamepewer", Box(-32, -21, 75.5f, 10), {74, 6}, {}, {32, 0},
     Flame, NoContainer, 0, PaintFlamepewer},
    {"Flame Cocktail", Box(-6, -6.5f, 38, 17.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintFlameCocktail},
    {"Binkgun", Box(-11.5f, -9, 35.5f, 15.5f), {36, 8}, {}, {},
     CyanLaser, NoContainer, 0.7f, PaintBinkgun},
    {"Mustol", Box(-13, -13.5f, 50, 16.5f), {50, 7}, {}, {},
     LeadBall, NoContainer, 1.4f, PaintMustol},
    {"Penetrauncher", Box(-32, -10, 102, 20), {73, 15}, {}, {40, 0},
     Harpoon, NoContainer, 0, PaintPenetrauncher},
    {"Ball of Fire", Box(1.5f, -10, 20.5f, 19), {}, {}, {},
     Thrown, NoContainer, 0, PaintBallOfFire},
    {"Idletator", Box(-30, -12, 68, 24), {68, 6}, {}, {28, -2},
     None, NoContainer, 0, PaintIdletator},
    {"Hotus-Momentus", Box(-30, -10, 86, 13), {86, 7}, {}, {44, 1},
     HotBolt, NoContainer, 0.8f, PaintHotusMomentus},
    {"Blowshooher", Box(-22, -7, 76, 28), {76, 10}, {}, {34, 4},
     AirPuff, NoContainer, 0, PaintBlowshooher},
    {"Tempodowner", Box(-9.5f, -10, 42, 18.5f), {42, 8}, {}, {},
     IceShard, NoContainer, 0.7f, PaintTempodowner},
    {"Crowbar", Box(-14, -3, 65, 18), {}, {}, {},
     None, NoContainer, 0, PaintCrowbar},
    {"Brick", Box(-1, -6.5f, 27, 6.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintBrick},
    {"Autoseeker", Box(-30, -7, 70, 25), {70, 11}, {}, {},
     Missile, NoContainer, 1.1f, PaintAutoseeker},
    {"Stikus-Bombus", Box(6, -12.5f, 26.5f, 17), {}, {}, {},
     Thrown, NoContainer, 0, PaintStikusBombus},
    {"Suckus-Explodus", Box(4, -9.5f, 26, 11.5f), {}, {}, {},
     Thrown, NoContainer, 0, PaintSuckusExplodus},
    {"Uzikus", Box(-11, -21, 32, 15), {32, 8}, {10, 12}, {},
     Bullet, Casing, 0.9f, PaintUzikus},
    {"Autoshotgunus", Box(-32, -26, 78, 14), {78, 7}, {14, 12}, {46, 1},
     Pellet, Shell, 1.5f, PaintAutoshotgunus},
    {"Machetus", Box(-13, -6, 80, 11), {}, {}, {},
     None, NoContainer, 0, PaintMachetus},
    {"Guitar", Box(-14, -17.5f, 95.5f, 17.5f), {}, {}, {},
     None, NoContainer, 0, PaintGuitar},
    {"Sword", Box(-18.5f, -12, 102, 12), {}, {}, {},
     None, NoContainer, 0, PaintSword},
    {"Basebatus", Box(-14.5f, -7.5f, 93.5f, 7.5f), {}, {}, {},
     None, NoContainer, 0, PaintBasebatus},
    {"Rubbatus", Box(-14, -17, 75, 17), {}, {}, {},
     None, NoContainer, 0, PaintRubbatus},
    {"Mastablasta", Box(-10, -13, 50, 19), {50, 8}, {}, {},
     RedLaser, NoContainer, 0.8f, PaintMastablasta},
    {"Pluvakus", Box(-30, -10, 74, 28), {74, 6}, {}, {40, 0},
     SlimeGob, NoContainer, 0, PaintPluvakus},
    {"Grass Sword", Box(-27, -18, 104, 9.5f), {}, {}, {},
     None, NoContainer, 0, PaintGrassSword},
    {"Tesler", Box(-30, -10, 77.5f, 13.5f), {78, 7}, {}, {34, 0},
     None, NoContainer, 0, PaintTesler},
    {"Panos", Box(-12, -22, 78, 22), {}, {}, {},
     None, NoContainer, 0, PaintPanos},
};
// clang-format on

}  // namespace

// The span views the static table itself, with no copy, so it stays valid for the whole run. Row
// order carries meaning: index 0 is weapon 1, so Katana at index 19 is weapon 20. A row put in the
// middle renumbers those after it.
std::span<const WeaponLook> WeaponLooks() {
    return kLooks;
}

// Returns a pointer into the static table, which the caller must not free. The match is exact,
// with case, spaces and hyphens counting: "Deck of Cards" is found, "deck of cards" is not.
const WeaponLook* WeaponLookOf(std::string_view unlockName) {
    // The first match wins, so a second row with the same name would never be reached from here.
    for (const WeaponLook& look : kLooks)
        if (look.unlockName == unlockName) return &look;
    // An empty or unknown name ends here, so callers must check for null before they read the row.
    return nullptr;
}

// The enum's numeric value picks the entry: Tracer is 5, and entry 5 is {28, 3}, long and thin
// along the flight. None and Thrown are entries 0 and 1, which are both left zero.
engine::Vec2 ShotSize(ShotLook shot) {
    // In the order of ShotLook, along the flight.
    constexpr engine::Vec2 kSizes[] = {
        {},       {},       {8, 3},   {10, 5},  {4, 4},  {28, 3}, {12, 10},
        {11, 15}, {11, 9},  {32, 10}, {16, 13}, {20, 4}, {5, 5},  {58, 8},
        {15, 5},  {16, 16}, {17, 7},  {20, 7},  {17, 4}, {11, 9},
    };
    // SlimeGob is the last look, with value 19, so the array must hold 20 sizes or the build
    // stops. The check counts entries but can't see two that are swapped. A look added after
    // SlimeGob needs its size above and its own name in this check.
    static_assert(std::size(kSizes) == static_cast<size_t>(SlimeGob) + 1);
    // The range is not checked at run time, so the argument has to be one of the named looks.
    return kSizes[static_cast<size_t>(shot)];
}

// Same scheme as ShotSize on its own array: Shell has value 2 and gives {10, 5}, while NoContainer
// gives zero for weapons that eject nothing.
engine::Vec2 ContainerSize(ContainerLook container) {
    constexpr engine::Vec2 kSizes[] = {{}, {6, 3}, {10, 5}, {11, 4}};
    // BigCasing has value 3, so four sizes are expected. A container added after it needs its size
    // at the same place in the array and its name here.
    static_assert(std::size(kSizes) == static_cast<size_t>(BigCasing) + 1);
    return kSizes[static_cast<size_t>(container)];
}

}  // namespace Brawlmere
