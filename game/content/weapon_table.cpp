/*
 * Keeps the one list of weapons, where each row joins a catalogue entry, its fighting numbers and
 * its look, and answers lookups by unlock name. The list is constant, so there is no state to set
 * up and the lookups may be called in any order. Two checks run over it while it is compiled:
 * ListIsWhole guards the catalogue part, and RowsAgree compares the numbers and the look with the
 * catalogue flags. At run time WeaponFrameOf goes through WeaponRowOf, which searches the same
 * array that WeaponTable hands out whole.
 */
#include "game/content/weapon_table.hpp"

#include <iterator>

#include "game/art/weapon_painters.hpp"

namespace Brawlmere {

namespace {

using enum WeaponKind;
using enum ShotShape;
using enum ContainerLook;
using Sound = WeaponSound;
using Look = ShotLook;
using namespace art;

// The weapons, in list order.
//   catalogue: id, unlock name, English, Russian, base price, flags, save-data flag
//   numbers:   kind, shot, shots an action, speed, spread, recoil, fire rate, ammunition,
//              damage, shot flags, sound family, tint
//   look:      body box (x0, y0, x1, y1), muzzle, ejector, grip, shot, container, muzzle flash
//              scale, painter
// Look sizes are the fighter's own pixels: a hand is 16 across, a forearm 42 long, the fighter
// 256 tall. Guns hold their grip in the hand with the barrel's line a little above it; blades and
// clubs hold the hilt in the hand; throwables leave from their middle (the muzzle is theirs).
// A row that leaves a member out does not compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off
constexpr WeaponRow kWeapons[] = {
    {0, "Nothing", "Nothing", "Ничего", kFree, kNoFlags, nullptr, {}, {}},
    {1, "Pulalker", "Pulalker", "Пулялкер", kFree, kNoFlags, nullptr,
     {Gun, Bullet, 1, 22, 0.01f, 0.15f, 1.0f, 12, 2.0f, kShotPlain, Sound::Pistol, kBrass},
     {Box(-12, -11, 30, 14.5f), {30, 8}, {8, 13}, {}, Look::Bullet, Casing, 1.0f, PaintPulalker}},
    {2, "Kunaidur", "Kunaidus", "Кунайдус", 40, kNoFlags, &SaveData::unlockedKunaidur,
     {Thrown, Blade, 1, 20, 0, 0, 1.3f, 10, 3.5f, kSticks, Sound::Throw, kSteel},
     {Box(-18, -4.5f, 32, 4.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintKunaidur}},
    {3, "Boomboster", "Boombuster", "Бумбастер", 80, kTwoHanded, &SaveData::unlockedBoomboster,
     {Gun, Pellet, 6, 18, 0.15f, 0.35f, 0.6f, 6, 12.0f, kShotPlain, Sound::Shotgun, kSteel},
     {Box(-33, -9.5f, 76, 14.5f), {76, 9}, {12, 12}, {42, 1}, Look::Pellet, Shell, 1.6f, PaintBoomboster}},
    {4, "Rattatacker", "Rattatacker", "Раттатакер", 120, kTwoHanded | kAutomatic, &SaveData::unlockedRattatacker,
     {Gun, Bullet, 1, 24, 0.03f, 0.08f, 1.2f, 40, 1.5f, kShotPlain, Sound::Rifle, kBrass},
     {Box(-32, -24, 84, 19), {84, 8}, {14, 13}, {50, 2}, Look::Bullet, Casing, 1.2f, PaintRattatacker}},
    {5, "Minipuffer", "Minipuffer", "Минипаффер", 60, kNoFlags, &SaveData::unlockedMinipuffer,
     {Gun, Round, 1, 20, 0.008f, 0.4f, 0.5f, 6, 2.6f, kShotPlain, Sound::Heavy, kSteel},
     {Box(-11.5f, -13.5f, 24, 15), {24, 9}, {}, {}, Look::HeavyRound, NoContainer, 1.2f, PaintMinipuffer}},
    {6, "Bottle", "Bottlus", "Бутылкус", 30, kNoFlags, &SaveData::unlockedBottle,
     {Thrown, Blunt, 1, 12, 0, 0, 0.8f, 1, 1.5f, kOneThrow | kLobbed | kShatters, Sound::Throw, kSlime},
     {Box(-6, -6.5f, 32, 6.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintBottle}},
    {7, "Snowball", "Snowballus", "Снежокус", 20, kNoFlags, &SaveData::unlockedSnowball,
     {Thrown, Blunt, 1, 14, 0, 0, 1.7f, 20, 3.0f, kLobbed, Sound::Throw, kWhite},
     {Box(3, -5.5f, 20.5f, 11.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintSnowball}},
    {23, "Axe", "Axus", "Топорус", 70, kNoFlags, &SaveData::unlockedAxe,
     {Thrown, Blade, 1, 16, 0, 0, 0.7f, 6, 4.0f, kSticks | kLobbed, Sound::Throw, kSteel},
     {Box(-14, -5, 47, 19.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintAxe}},
    {29, "Soroka", "Soroker", "Сорокер", 120, kTwoHanded | kAutomatic, &SaveData::unlockedSoroka,
     {Gun, Bullet, 1, 26, 0.03f, 0.1f, 1.2f, 30, 1.5f, kShotPlain, Sound::Rifle, kBrass},
     {Box(-33, -28, 80, 13), {80, 7}, {12, 12}, {44, 1}, Look::Bullet, Casing, 1.2f, PaintSoroka}},
    {30, "Turtler", "Tortoizus", "Черепахер", 160, kAutomatic, &SaveData::unlockedTurtler,
     {Gun, Round, 1, 12, 0.1f, 0.2f, 1.0f, 20, 1.1f, kLobbed, Sound::Heavy, kSlime},
     {Box(-13, -10, 40, 23), {40, 7}, {}, {}, Look::GreenShell, NoContainer, 1.3f, PaintTurtler}},
    {34, "Ninjuken", "Ninjakus", "Ниндзякус", 60, kNoFlags, &SaveData::unlockedNinjuken,
     {Thrown, Blade, 1, 24, 0, 0, 1.3f, 12, 2.0f, kSticks, Sound::Throw, kSteel},
     {Box(-5.5f, -13.5f, 21.5f, 13.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintNinjuken}},
    {36, "Snipurus", "Sniperer", "Снайперер", 160, kTwoHanded, &SaveData::unlockedSnipurus,
     {Gun, Bullet, 1, 45, 0, 0.5f, 0.3f, 5, 2.0f, kShotPlain, Sound::Rifle, kWhite},
     {Box(-37, -9.5f, 118, 22.5f), {118, 8}, {8, 12}, {46, 2}, Look::Tracer, BigCasing, 1.5f, PaintSnipurus}},
    {37, "Minipukanus", "Minipukaner", "Минипуканер", 120, kTwoHanded | kAutomatic, &SaveData::unlockedMinipukanus,
     {Gun, Bullet, 1, 30, 0.04f, 0.05f, 1.6f, 60, 1.5f, kShotPlain, Sound::Rifle, kBrass},
     {Box(-18, -22, 92, 25), {92, 6}, {14, -10}, {26, 20}, Look::Bullet, Casing, 1.1f, PaintMinipukanus}},
    {38, "Deck of Cards", "Deckocardus", "Колодокартус", 50, kNoFlags, &SaveData::unlockedDeckOfCards,
     {Thrown, Blade, 3, 18, 0.12f, 0, 1.0f, 10, 9.6f, kSticks | kRandomColor, Sound::Throw, kWhite},
     {Box(-7, 0, 18, 20), {7, 10}, {}, {}, Look::Card, NoContainer, 0, PaintDeckOfCards}},
    {39, "Dart", "Dartus", "Дротикус", 40, kNoFlags, &SaveData::unlockedDart,
     {Thrown, Blade, 1, 22, 0, 0, 1.7f, 12, 3.0f, kSticks, Sound::Throw, kRed},
     {Box(-17, -5, 33, 5), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintDart}},
    {40, "Spear", "Spearus", "Копьекус", 60, kNoFlags, &SaveData::unlockedSpear,
     {Thrown, Spear, 1, 18, 0, 0, 0.6f, 1, 2.5f, kNails | kOneThrow, Sound::Throw, kSteel},
     {Box(-45, -5, 90, 5), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintSpear}},
    {41, "Grenowcher", "Grenader", "Гранатер", 140, kNoFlags, &SaveData::unlockedGrenowcher,
     {Gun, Grenade, 1, 11, 0.1f, 0.3f, 0.6f, 6, 2.0f, kFuse | kLobbed, Sound::Heavy, kSlime},
     {Box(-25, -12, 54, 20), {54, 8}, {}, {}, Look::Grenade, NoContainer, 1.4f, PaintGrenowcher}},
    {42, "Bazookus", "Bazooker", "Базукер", 180, kTwoHanded, &SaveData::unlockedBazookus,
     {Gun, Rocket, 1, 10, 0, 0.5f, 0.25f, 4, 1.2f, kExplodes, Sound::Heavy, kFire},
     {Box(-46, -7, 72, 22.5f), {72, 11}, {}, {26, 0}, Look::Rocket, NoContainer, 1.7f, PaintBazookus}},
    {54, "Headknocker", "Headknockos", "Побашкетос", 50, kMelee, &SaveData::unlockedHeadknocker,
     {Melee, None, 0, 0, 0, 0, 0.6f, 0, 1.4f, kShotPlain, Sound::None, kWhite},
     {Box(-14, -15.5f, 63.5f, 15.5f), {}, {}, {}, Look::None, NoContainer, 0, PaintHeadknocker}},
    {55, "Katana", "Katanos", "Катанос", 100, kMelee, &SaveData::unlockedKatana,
     {Melee, None, 0, 0, 0, 0, 1.4f, 0, 1.0f, kShotPlain, Sound::None, kWhite},
     {Box(-18, -6, 116, 11), {}, {}, {}, Look::None, NoContainer, 0, PaintKatana}},
    {57, "Grenady", "Grenadus", "Гранатус", 160, kNoFlags, &SaveData::unlockedGrenady,
     {Thrown, Grenade, 1, 11, 0, 0, 0.8f, 1, 6.0f, kFuse | kOneThrow | kLobbed, Sound::Throw, kSlime},
     {Box(3, -9, 22, 18), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintGrenady}},
    {58, "Knifus", "Knifus", "Ножус", 80, kNoFlags, &SaveData::unlockedKnifus,
     {Thrown, Blade, 1, 20, 0, 0, 1.0f, 10, 2.5f, kSticks, Sound::Throw, kSteel},
     {Box(-12, -3.5f, 36, 4), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintKnifus}},
    {59, "Saberus", "Saberos", "Саблякос", 70, kMelee, &SaveData::unlockedSaberus,
     {Melee, None, 0, 0, 0, 0, 1.1f, 0, 1.1f, kShotPlain, Sound::None, kWhite},
     {Box(-15, -13, 106, 16.5f), {}, {}, {}, Look::None, NoContainer, 0, PaintSaberus}},
    {60, "Lightwaver", "Lightwavos", "Светомахос", 120, kMelee, &SaveData::unlockedLightwaver,
     {Melee, None, 0, 0, 0, 0, 1.2f, 0, 1.0f, kShotPlain, Sound::None, kCyan},
     {Box(-15, -4, 110.5f, 4), {}, {}, {}, Look::None, NoContainer, 0, PaintLightwaver}},
    {61, "Chainroller", "Chainrollos", "Цепевертос", 100, kMelee, &SaveData::unlockedChainroller,
     {Melee, None, 0, 0, 0, 0, 1.8f, 0, 0.5f, kShotPlain, Sound::None, kWhite},
     {Box(-15, -12, 86, 19), {}, {}, {}, Look::None, NoContainer, 0, PaintChainroller}},
    {62, "Flamepewer", "Flamespittler", "Огнеплюйер", 180, kTwoHanded | kAutomatic, &SaveData::unlockedFlamepewer,
     {Gun, Flame, 1, 14, 0.1f, 0.02f, 2.5f, 80, 1.0f, kBurns, Sound::Heavy, kFire},
     {Box(-32, -21, 75.5f, 10), {74, 6}, {}, {32, 0}, Look::Flame, NoContainer, 0, PaintFlamepewer}},
    {63, "Flame Cocktail", "Molotovus", "Молотовус", 180, kNoFlags, &SaveData::unlockedFlameCocktail,
     {Thrown, Blunt, 1, 12, 0, 0, 0.8f, 1, 1.0f, kBurns | kExplodes | kOneThrow | kLobbed | kShatters, Sound::Throw, kFire},
     {Box(-6, -6.5f, 38, 17.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintFlameCocktail}},
    {64, "Binkgun", "Binkguner", "Бинкганер", 160, kNoFlags, &SaveData::unlockedBinkgun,
     {Gun, Bolt, 1, 26, 0.01f, 0.1f, 1.2f, 15, 2.2f, kLaser, Sound::Laser, kCyan},
     {Box(-11.5f, -9, 35.5f, 15.5f), {36, 8}, {}, {}, Look::CyanLaser, NoContainer, 0.7f, PaintBinkgun}},
    {65, "Mustol", "Mushkoter", "Мушкотер", 90, kNoFlags, &SaveData::unlockedMustol,
     {Gun, Round, 1, 22, 0.01f, 0.45f, 0.45f, 4, 6.0f, kLobbed, Sound::Pistol, kSteel},
     {Box(-13, -13.5f, 50, 16.5f), {50, 7}, {}, {}, Look::LeadBall, NoContainer, 1.4f, PaintMustol}},
    {66, "Penetrauncher", "Penetrauncher", "Пенетраучер", 100, kTwoHanded, &SaveData::unlockedPenetraucher,
     {Gun, Spear, 1, 32, 0, 0.4f, 0.8f, 5, 5.5f, kNails, Sound::Heavy, kSteel},
     {Box(-32, -10, 102, 20), {73, 15}, {}, {40, 0}, Look::Harpoon, NoContainer, 0, PaintPenetrauncher}},
    {67, "Ball of Fire", "Fireballus", "Фаерболус", 120, kNoFlags, &SaveData::unlockedBallOfFire,
     {Thrown, Blunt, 1, 14, 0, 0, 1.0f, 10, 1.2f, kBurns | kFireball, Sound::Throw, kFire},
     {Box(1.5f, -10, 20.5f, 19), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintBallOfFire}},
    {68, "Idletator", "Idletater", "Узбагойтер", 160, kTwoHanded, &SaveData::unlockedIdletator,
     {Critter, None, 1, 4, 0, 0.3f, 0.5f, 5, 0, kShotPlain, Sound::Heavy, kSlime},
     {Box(-30, -12, 68, 24), {68, 6}, {}, {28, -2}, Look::None, NoContainer, 0, PaintIdletator}},
    {69, "Hotus-Momentus", "Hotsmomenter", "Обожотер", 140, kTwoHanded | kAutomatic, &SaveData::unlockedHotusMomentus,
     {Gun, Bolt, 1, 24, 0.035f, 0.06f, 1.4f, 40, 1.0f, kBurns | kLaser, Sound::Laser, kFire},
     {Box(-30, -10, 86, 13), {86, 7}, {}, {44, 1}, Look::HotBolt, NoContainer, 0.8f, PaintHotusMomentus}},
    {70, "Blowshooher", "Blowshooher", "Шухерер", 140, kTwoHanded | kAutomatic, &SaveData::unlockedBlowshooher,
     {Gun, Puff, 1, 14, 0.3f, 0, 2.0f, 60, 0.8f, kBlows, Sound::Shotgun, kAir},
     {Box(-22, -7, 76, 28), {76, 10}, {}, {34, 4}, Look::AirPuff, NoContainer, 0, PaintBlowshooher}},
    {71, "Tempodowner", "Temperdowner", "Остудитер", 160, kNoFlags, &SaveData::unlockedTempodowner,
     {Gun, Shard, 1, 20, 0.01f, 0.15f, 0.8f, 10, 2.5f, kFreezes, Sound::Laser, kIce},
     {Box(-9.5f, -10, 42, 18.5f), {42, 8}, {}, {}, Look::IceShard, NoContainer, 0.7f, PaintTempodowner}},
    {72, "Crowbar", "Crowbaros", "Ломос", 60, kMelee, &SaveData::unlockedCrowbar,
     {Melee, None, 0, 0, 0, 0, 1.0f, 0, 1.0f, kShotPlain, Sound::None, kWhite},
     {Box(-14, -3, 65, 18), {}, {}, {}, Look::None, NoContainer, 0, PaintCrowbar}},
    {73, "Brick", "Brickus", "Кирпичус", 30, kNoFlags, &SaveData::unlockedBrick,
     {Thrown, Blunt, 1, 12, 0, 0, 0.6f, 1, 2.2f, kOneThrow | kLobbed, Sound::Throw, kRed},
     {Box(-1, -6.5f, 27, 6.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintBrick}},
    {74, "Autoseeker", "Autoseeker", "Находитер", 180, kNoFlags, &SaveData::unlockedAutoseeker,
     {Gun, Rocket, 1, 8, 0, 0.3f, 0.25f, 5, 0.2f, kHoming | kExplodes, Sound::Heavy, kRed},
     {Box(-30, -7, 70, 25), {70, 11}, {}, {}, Look::Missile, NoContainer, 1.1f, PaintAutoseeker}},
    {75, "Stikus-Bombus", "Stickobombus", "Прилибомбус", 160, kNoFlags, &SaveData::unlockedStickusBombus,
     {Thrown, Grenade, 1, 12, 0, 0, 0.7f, 4, 2.5f, kFuse | kSticks | kLobbed, Sound::Throw, kRed},
     {Box(6, -12.5f, 26.5f, 17), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintStikusBombus}},
    {76, "Suckus-Explodus", "Suckusexplodus", "Всосунус", 180, kNoFlags, &SaveData::unlockedSuckusExplodus,
     {Thrown, Grenade, 1, 10, 0, 0, 0.6f, 1, 2.5f, kFuse | kSucks | kOneThrow | kLobbed, Sound::Throw, kCyan},
     {Box(4, -9.5f, 26, 11.5f), {}, {}, {}, Look::Thrown, NoContainer, 0, PaintSuckusExplodus}},
    {77, "Uzikus", "Uziker", "Узикер", 140, kAutomatic, &SaveData::unlockedUzikus,
     {Gun, Bullet, 1, 30, 0.03f, 0.06f, 1.4f, 40, 1.5f, kShotPlain, Sound::Pistol, kBrass},
     {Box(-11, -21, 32, 15), {32, 8}, {10, 12}, {}, Look::Bullet, Casing, 0.9f, PaintUzikus}},
    {82, "Autoshotgunus", "Autoshotguner", "Автодробовер", 180, kTwoHanded | kAutomatic, &SaveData::unlockedAutoshotgunus,
     {Gun, Pellet, 4, 18, 0.1f, 0.2f, 0.8f, 16, 6.0f, kShotPlain, Sound::Shotgun, kSteel},
     {Box(-32, -26, 78, 14), {78, 7}, {14, 12}, {46, 1}, Look::Pellet, Shell, 1.5f, PaintAutoshotgunus}},
    {83, "Machetus", "Machetos", "Мачетос", 80, kMelee, &SaveData::unlockedMachetus,
     {Melee, None, 0, 0, 0, 0, 0.9f, 0, 1.3f, kShotPlain, Sound::None, kWhite},
     {Box(-13, -6, 80, 11), {}, {}, {}, Look::None, NoContainer, 0, PaintMachetus}},
    {84, "Guitar", "Guitaros", "Гитарос", 80, kMelee, &SaveData::unlockedGuitar,
     {Melee, None, 0, 0, 0, 0, 0.8f, 0, 0.9f, kShotPlain, Sound::Twang, kWhite},
     {Box(-14, -17.5f, 95.5f, 17.5f), {}, {}, {}, Look::None, NoContainer, 0, PaintGuitar}},
    {85, "Sword", "Swordos", "Мечос", 60, kMelee, &SaveData::unlockedSword,
     {Melee, None, 0, 0, 0, 0, 1.1f, 0, 1.1f, kShotPlain, Sound::None, kWhite},
     {Box(-18.5f, -12, 102, 12), {}, {}, {}, Look::None, NoContainer, 0, PaintSword}},
    {86, "Basebatus", "Basebatos", "Бейсбитос", 100, kMelee, &SaveData::unlockedBasebatus,
     {Melee, None, 0, 0, 0, 0, 0.9f, 0, 1.0f, kShotPlain, Sound::None, kWhite},
     {Box(-14.5f, -7.5f, 93.5f, 7.5f), {}, {}, {}, Look::None, NoContainer, 0, PaintBasebatus}},
    {87, "Rubbatus", "Rubberos", "Резбитос", 50, kMelee, &SaveData::unlockedRubbatus,
     {Melee, None, 0, 0, 0, 0, 1.0f, 0, 0.3f, kShotPlain, Sound::None, kWhite},
     {Box(-14, -17, 75, 17), {}, {}, {}, Look::None, NoContainer, 0, PaintRubbatus}},
    {88, "Mastablasta", "Mastablaster", "Мастербластер", 150, kAutomatic, &SaveData::unlockedMastablasta,
     {Gun, Bolt, 1, 26, 0.03f, 0.05f, 1.1f, 45, 1.5f, kLaser, Sound::Laser, kRed},
     {Box(-10, -13, 50, 19), {50, 8}, {}, {}, Look::RedLaser, NoContainer, 0.8f, PaintMastablasta}},
    {89, "Pluvakus", "Spittaker", "Плювакер", 180, kTwoHanded | kAutomatic, &SaveData::unlockedPluvakus,
     {Gun, Slime, 1, 12, 0.3f, 0.05f, 1.2f, 40, 0.3f, kSticks | kLobbed, Sound::Shotgun, kSlime},
     {Box(-30, -10, 74, 28), {74, 6}, {}, {40, 0}, Look::SlimeGob, NoContainer, 0, PaintPluvakus}},
    {99, "Grass Sword", "Grascutos", "Траворезос", 100, kMelee, &SaveData::unlockedGrassSword,
     {Melee, None, 0, 0, 0, 0, 2.0f, 0, 0.6f, kShotPlain, Sound::None, kWhite},
     {Box(-27, -18, 104, 9.5f), {}, {}, {}, Look::None, NoContainer, 0, PaintGrassSword}},
    {104, "Tesler", "Tesler", "Теслер", 180, kTwoHanded, &SaveData::unlockedTesler,
     {Lightning, None, 1, 0, 0, 0.3f, 0.6f, 8, 0, kShotPlain, Sound::Zap, kCyan},
     {Box(-30, -10, 77.5f, 13.5f), {78, 7}, {}, {34, 0}, Look::None, NoContainer, 0, PaintTesler}},
    {105, "Panos", "Panos", "Сковородос", 50, kMelee, &SaveData::unlockedPanos,
     {Melee, None, 0, 0, 0, 0, 1.0f, 0, 1.1f, kShotPlain, Sound::Clang, kWhite},
     {Box(-12, -22, 78, 22), {}, {}, {}, Look::None, NoContainer, 0, PaintPanos}},
};
// clang-format on
#pragma GCC diagnostic pop

constexpr bool Is(const WeaponRow& row, uint8_t flag) {
    // Other bits in the row don't matter: a row with kTwoHanded | kAutomatic answers true for
    // either flag. A mask of several flags would answer true if just one of them were set.
    return (row.flags & flag) != 0;
}

// Tells a point left as {} in a row from one that was given. Both parts must be zero, so
// Bazookus's grip of {26, 0} still counts as given. Exact comparison is enough because the values
// are literals and no arithmetic has touched them.
constexpr bool IsZero(engine::Vec2 v) {
    return v.x == 0.0f && v.y == 0.0f;
}

// The sounds a melee weapon may have. RowsAgree uses this in both directions, so a new strike
// sound has to be added here before a melee row can use it, and a new firing sound must stay out.
constexpr bool IsStrikeSound(WeaponSound sound) {
    return sound == Sound::None || sound == Sound::Twang || sound == Sound::Clang;
}

// Row 0 is no weapon at all; ids rise; names are set and never repeat.
constexpr bool ListIsWhole() {
    // The entry for empty hands has to stay first: RowsAgree skips index 0 without looking at its
    // name, so a real weapon placed there would go unchecked.
    if (kWeapons[0].id != 0 || kWeapons[0].unlockName != "Nothing") return false;
    for (size_t i = 0; i < std::size(kWeapons); ++i) {
        const WeaponRow& row = kWeapons[i];
        // An empty unlock name is refused here, so looking up an empty name in WeaponRowOf finds
        // no row.
        if (row.unlockName.empty() || row.english.empty() || row.russian.empty()) return false;
        // A strict rise also rules out duplicate ids. Gaps are allowed: Axe has id 23 straight
        // after Snowball's 7 and sits at index 8, so an id must not be used as an index into the
        // array. The test on i comes first because row 0 has no row before it.
        if (i > 0 && row.id <= kWeapons[i - 1].id) return false;
        // Being free and having no save-data flag go together, and either one without the other
        // fails. Pulalker is kFree with nullptr, while Kunaidur costs 40 and points at its own
        // flag. Making a weapon free therefore means removing its flag in the same edit.
        if ((row.base == kFree) != (row.unlocked == nullptr)) return false;
        // Compares the row with those before it, which covers each pair once. Just the unlock
        // names are compared, because they are the key WeaponRowOf searches by: it stops at the
        // first match, so a second row with the same name could never be found.
        for (size_t j = 0; j < i; ++j)
            if (kWeapons[j].unlockName == row.unlockName) return false;
    }
    return true;
}
// A broken rule stops the build, so the lookups below don't test for it at run time. The message
// doesn't say which row failed; look first at the row last added or moved.
static_assert(ListIsWhole(), "weapon rows: row 0 is Nothing, ids rise, names are set and unique");

// Every weapon has its numbers and its look (its painter: every member is given, above), and
// they agree with each other and the catalogue's flags: melee weapons fire nothing and only strike,
// only throwables fly as themselves, two-handed weapons have a grip for the second hand, only guns
// eject containers.
constexpr bool RowsAgree() {
    // Starts at 1 because row 0 leaves its numbers and look as {} and is not a weapon to be held
    // to these rules.
    for (size_t i = 1; i < std::size(kWeapons); ++i) {
        const WeaponRow& row = kWeapons[i];
        const WeaponSpec& spec = row.spec;
        const WeaponLook& look = row.look;
        // The body box must have an area. Its corners are given as x0, y0, x1, y1, so the second
        // pair has to be the larger one.
        if (look.body.width <= 0.0f || look.body.height <= 0.0f) return false;
        const bool melee = spec.kind == Melee;
        // The kind and the catalogue flag state the same fact twice and must change together: a
        // Melee row without kMelee fails, and so does a Gun row with it.
        if (melee != Is(row, kMelee)) return false;
        // The bare None is the ShotShape one, brought in by the using enum above; the look and the
        // sound have their own None and need the prefix. The rule runs one way: Idletator and
        // Tesler also have no projectile and no shot look, though they are not melee.
        if (melee && (spec.projectile != None || look.shot != Look::None)) return false;
        // Works both ways. Guitar may have Twang and Katana None because they are melee, while a
        // gun or a throwable with Sound::None is refused, so each ranged weapon has to name a
        // firing sound.
        if (melee != IsStrikeSound(spec.sound)) return false;
        // Applies even to weapons without a projectile of their own: Tesler and Idletator both
        // give 1. The damage is that of a whole action, shared by its shots, so Boomboster's 12
        // over 6 pellets is 2 each, and a count of zero would leave no shot to carry it. Melee
        // rows give 0 because their damage is that of one hit.
        if (!melee && spec.shotsPerAction < 1) return false;
        // One way as well: a thrown weapon may have another shot look, as Deck of Cards does with
        // Look::Card for the three cards of a throw.
        if (look.shot == Look::Thrown && spec.kind != Thrown) return false;
        // Equal answers mean a mismatch: two-handed with no grip, or one-handed with one.
        // Idletator is two-handed with {28, -2} and passes; Pulalker is one-handed with {} and
        // passes. Since {0, 0} stands for no grip, a second hand can't be placed exactly at the
        // origin.
        if (Is(row, kTwoHanded) == IsZero(look.grip)) return false;
        // A gun need not eject anything: Minipuffer is a Gun with NoContainer.
        if (look.container != NoContainer && spec.kind != Gun) return false;
    }
    return true;
}
// This runs after the list check, and it too fails without naming the row. A new weapon usually
// trips it when its flags were copied from a row of another kind.
static_assert(RowsAgree(), "weapon rows: numbers, look and catalogue flags disagree");

}  // namespace

// The view points at the constant array itself, so it stays valid for the whole run and nothing is
// copied. It includes row 0, so a caller that wants real weapons has to skip "Nothing".
std::span<const WeaponRow> WeaponTable() {
    return kWeapons;
}

// A plain search from the top that matches the whole name, case included. The key is the unlock
// name, not the shown one: "Kunaidur" is found, but its English name "Kunaidus" is not. "Nothing"
// is a valid key and gives row 0, so a non-null result doesn't yet mean a weapon. The pointer
// leads into the constant array and must not be freed.
const WeaponRow* WeaponRowOf(std::string_view unlockName) {
    for (const WeaponRow& row : kWeapons)
        if (row.unlockName == unlockName) return &row;
    // An unknown name is an ordinary answer here, so callers have to test the pointer before using
    // it.
    return nullptr;
}

// Gives the frame for a weapon's look, or no value when there is nothing to draw.
std::optional<WeaponFrame> WeaponFrameOf(std::string_view unlockName) {
    const WeaponRow* row = WeaponRowOf(unlockName);
    // The row is tested first because the painter is read through it. The second test is for
    // "Nothing", which is found in the list but leaves its look as {} and so has no painter.
    if (!row || !row->look.paint) return std::nullopt;
    // Just the look is passed on, so changing a weapon's numbers or price has no effect on its
    // frame.
    return WeaponFrameOfLook(row->look);
}

}  // namespace Brawlmere
