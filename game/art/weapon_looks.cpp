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
    {"Pulalker", Box(-10, -12, 30, 14), {30, 8}, {8, 13}, {},
     Bullet, Casing, 1.0f, PaintPulalker},
    {"Kunaidur", Box(-18, -5, 32, 5), {}, {}, {},
     Thrown, NoContainer, 0, PaintKunaidur},
    {"Boomboster", Box(-34, -12, 76, 15), {76, 9}, {12, 12}, {42, 1},
     Pellet, Shell, 1.6f, PaintBoomboster},
    {"Rattatacker", Box(-32, -26, 84, 15), {84, 8}, {14, 13}, {50, 2},
     Bullet, Casing, 1.2f, PaintRattatacker},
    {"Minipuffer", Box(-9, -12, 24, 14), {24, 9}, {}, {},
     HeavyRound, NoContainer, 1.2f, PaintMinipuffer},
    {"Bottle", Box(-6, -7, 32, 7), {}, {}, {},
     Thrown, NoContainer, 0, PaintBottle},
    {"Snowball", Box(3, -6, 21, 12), {}, {}, {},
     Thrown, NoContainer, 0, PaintSnowball},
    {"Axe", Box(-12, -9, 48, 20), {}, {}, {},
     Thrown, NoContainer, 0, PaintAxe},
    {"Soroka", Box(-32, -28, 80, 13), {80, 7}, {12, 12}, {44, 1},
     Bullet, Casing, 1.2f, PaintSoroka},
    {"Turtler", Box(-14, -11, 40, 24), {40, 7}, {}, {},
     GreenShell, NoContainer, 1.3f, PaintTurtler},
    {"Ninjuken", Box(-6, -14, 22, 14), {}, {}, {},
     Thrown, NoContainer, 0, PaintNinjuken},
    {"Snipurus", Box(-36, -13, 118, 25), {118, 8}, {8, 12}, {46, 2},
     Tracer, BigCasing, 1.5f, PaintSnipurus},
    {"Minipukanus", Box(-22, -24, 92, 26), {92, 6}, {14, -10}, {26, 20},
     Bullet, Casing, 1.1f, PaintMinipukanus},
    {"Deck of Cards", Box(-9, -6, 24, 26), {7, 10}, {}, {},
     Card, NoContainer, 0, PaintDeckOfCards},
    {"Dart", Box(-17, -5, 33, 5), {}, {}, {},
     Thrown, NoContainer, 0, PaintDart},
    {"Spear", Box(-44, -6, 90, 6), {}, {}, {},
     Thrown, NoContainer, 0, PaintSpear},
    {"Grenowcher", Box(-24, -13, 54, 19), {54, 8}, {}, {},
     Grenade, NoContainer, 1.4f, PaintGrenowcher},
    {"Bazookus", Box(-46, -12, 72, 23), {72, 11}, {}, {26, 0},
     Rocket, NoContainer, 1.7f, PaintBazookus},
    {"Headknocker", Box(-12, -15, 62, 15), {}, {}, {},
     None, NoContainer, 0, PaintHeadknocker},
    {"Katana", Box(-18, -6, 116, 14), {}, {}, {},
     None, NoContainer, 0, PaintKatana},
    {"Grenady", Box(3, -10, 25, 18), {}, {}, {},
     Thrown, NoContainer, 0, PaintGrenady},
    {"Knifus", Box(-12, -5, 36, 6), {}, {}, {},
     Thrown, NoContainer, 0, PaintKnifus},
    {"Saberus", Box(-14, -13, 106, 17), {}, {}, {},
     None, NoContainer, 0, PaintSaberus},
    {"Lightwaver", Box(-16, -9, 112, 9), {}, {}, {},
     None, NoContainer, 0, PaintLightwaver},
    {"Chainroller", Box(-16, -16, 86, 19), {}, {}, {},
     None, NoContainer, 0, PaintChainroller},
    {"Flamepewer", Box(-32, -22, 74, 14), {74, 6}, {}, {32, 0},
     Flame, NoContainer, 0, PaintFlamepewer},
    {"Flame Cocktail", Box(-16, -7, 30, 14), {7, 2}, {}, {},
     Thrown, NoContainer, 0, PaintFlameCocktail},
    {"Binkgun", Box(-10, -12, 36, 16), {36, 8}, {}, {},
     CyanLaser, NoContainer, 0.7f, PaintBinkgun},
    {"Mustol", Box(-14, -13, 50, 12), {50, 7}, {}, {},
     LeadBall, NoContainer, 1.4f, PaintMustol},
    {"Penetrauncher", Box(-32, -13, 102, 21), {73, 15}, {}, {40, 0},
     Harpoon, NoContainer, 0, PaintPenetrauncher},
    {"Ball of Fire", Box(-3, -10, 25, 20), {}, {}, {},
     Thrown, NoContainer, 0, PaintBallOfFire},
    {"Idletator", Box(-26, -16, 68, 26), {68, 6}, {}, {28, -2},
     None, NoContainer, 0, PaintIdletator},
    {"Hotus-Momentus", Box(-32, -13, 86, 14), {86, 7}, {}, {44, 1},
     HotBolt, NoContainer, 0.8f, PaintHotusMomentus},
    {"Blowshooher", Box(-24, -14, 76, 26), {76, 10}, {}, {34, 4},
     AirPuff, NoContainer, 0, PaintBlowshooher},
    {"Tempodowner", Box(-10, -12, 42, 19), {42, 8}, {}, {},
     IceShard, NoContainer, 0.7f, PaintTempodowner},
    {"Crowbar", Box(-14, -6, 68, 17), {}, {}, {},
     None, NoContainer, 0, PaintCrowbar},
    {"Brick", Box(-4, -7, 24, 7), {}, {}, {},
     Thrown, NoContainer, 0, PaintBrick},
    {"Autoseeker", Box(-30, -12, 70, 25), {70, 11}, {}, {},
     Missile, NoContainer, 1.1f, PaintAutoseeker},
    {"Stikus-Bombus", Box(-7, -11, 19, 17), {6, 2}, {}, {},
     Thrown, NoContainer, 0, PaintStikusBombus},
    {"Suckus-Explodus", Box(-7, -12, 19, 14), {6, 1}, {}, {},
     Thrown, NoContainer, 0, PaintSuckusExplodus},
    {"Uzikus", Box(-10, -22, 32, 13), {32, 8}, {10, 12}, {},
     Bullet, Casing, 0.9f, PaintUzikus},
    {"Autoshotgunus", Box(-32, -27, 78, 13), {78, 7}, {14, 12}, {46, 1},
     Pellet, Shell, 1.5f, PaintAutoshotgunus},
    {"Machetus", Box(-14, -8, 80, 13), {}, {}, {},
     None, NoContainer, 0, PaintMachetus},
    {"Guitar", Box(-14, -18, 96, 18), {}, {}, {},
     None, NoContainer, 0, PaintGuitar},
    {"Sword", Box(-18, -13, 102, 13), {}, {}, {},
     None, NoContainer, 0, PaintSword},
    {"Basebatus", Box(-14, -9, 94, 9), {}, {}, {},
     None, NoContainer, 0, PaintBasebatus},
    {"Rubbatus", Box(-12, -18, 76, 18), {}, {}, {},
     None, NoContainer, 0, PaintRubbatus},
    {"Mastablasta", Box(-12, -15, 50, 19), {50, 8}, {}, {},
     RedLaser, NoContainer, 0.8f, PaintMastablasta},
    {"Pluvakus", Box(-32, -13, 74, 28), {74, 6}, {}, {40, 0},
     SlimeGob, NoContainer, 0, PaintPluvakus},
    {"Grass Sword", Box(-28, -20, 104, 13), {}, {}, {},
     None, NoContainer, 0, PaintGrassSword},
    {"Tesler", Box(-30, -13, 78, 21), {78, 7}, {}, {34, 0},
     None, NoContainer, 0, PaintTesler},
    {"Panos", Box(-12, -23, 80, 23), {}, {}, {},
     None, NoContainer, 0, PaintPanos},
};
// clang-format on

}  // namespace

std::span<const WeaponLook> WeaponLooks() {
    return kLooks;
}

const WeaponLook* WeaponLookOf(std::string_view unlockName) {
    for (const WeaponLook& look : kLooks)
        if (look.unlockName == unlockName) return &look;
    return nullptr;
}

engine::Vec2 ShotSize(ShotLook shot) {
    // In the order of ShotLook, along the flight.
    constexpr engine::Vec2 kSizes[] = {
        {},       {},       {8, 3},   {10, 5},  {4, 4},  {28, 3}, {12, 10},
        {11, 15}, {11, 9},  {32, 10}, {16, 13}, {20, 4}, {5, 5},  {58, 8},
        {15, 5},  {16, 16}, {17, 7},  {20, 7},  {17, 4}, {11, 9},
    };
    static_assert(std::size(kSizes) == static_cast<size_t>(SlimeGob) + 1);
    return kSizes[static_cast<size_t>(shot)];
}

engine::Vec2 ContainerSize(ContainerLook container) {
    constexpr engine::Vec2 kSizes[] = {{}, {6, 3}, {10, 5}, {11, 4}};
    static_assert(std::size(kSizes) == static_cast<size_t>(BigCasing) + 1);
    return kSizes[static_cast<size_t>(container)];
}

}  // namespace Brawlmere
