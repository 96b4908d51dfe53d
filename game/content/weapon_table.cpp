#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The weapons, in list order. 0 is no weapon at all; 1 is the weapon every player starts with.
namespace {
constexpr WeaponRow kWeapons[] = {
    {0, "Nothing", "Nothing", "Ничего", kFree, kNoFlags, nullptr},                       // 0
    {1, "Pulalker", "Pulalker", "Пулялкер", kFree, kNoFlags, nullptr},                   // 1
    {2, "Kunaidur", "Kunaidus", "Кунайдус", 40, kNoFlags, &SaveData::unlockedKunaidur},  // 2
    {3, "Boomboster", "Boombuster", "Бумбастер", 80, kTwoHanded,
     &SaveData::unlockedBoomboster},  // 3
    {4, "Rattatacker", "Rattatacker", "Раттатакер", 120, kTwoHanded | kAutomatic,
     &SaveData::unlockedRattatacker},  // 4
    {5, "Minipuffer", "Minipuffer", "Минипаффер", 60, kNoFlags,
     &SaveData::unlockedMinipuffer},                                                       // 5
    {6, "Bottle", "Bottlus", "Бутылкус", 30, kNoFlags, &SaveData::unlockedBottle},         // 6
    {7, "Snowball", "Snowballus", "Снежокус", 20, kNoFlags, &SaveData::unlockedSnowball},  // 7
    {23, "Axe", "Axus", "Топорус", 70, kNoFlags, &SaveData::unlockedAxe},                  // 8
    {29, "Soroka", "Soroker", "Сорокер", 120, kTwoHanded | kAutomatic,
     &SaveData::unlockedSoroka},                                                              // 9
    {30, "Turtler", "Tortoizus", "Черепахер", 160, kAutomatic, &SaveData::unlockedTurtler},   // 10
    {34, "Ninjuken", "Ninjakus", "Ниндзякус", 60, kNoFlags, &SaveData::unlockedNinjuken},     // 11
    {36, "Snipurus", "Sniperer", "Снайперер", 160, kTwoHanded, &SaveData::unlockedSnipurus},  // 12
    {37, "Minipukanus", "Minipukaner", "Минипуканер", 120, kTwoHanded | kAutomatic,
     &SaveData::unlockedMinipukanus},  // 13
    {38, "Deck of Cards", "Deckocardus", "Колодокартус", 50, kNoFlags,
     &SaveData::unlockedDeckOfCards},                                                          // 14
    {39, "Dart", "Dartus", "Дротикус", 40, kNoFlags, &SaveData::unlockedDart},                 // 15
    {40, "Spear", "Spearus", "Копьекус", 60, kNoFlags, &SaveData::unlockedSpear},              // 16
    {41, "Grenowcher", "Grenader", "Гранатер", 140, kNoFlags, &SaveData::unlockedGrenowcher},  // 17
    {42, "Bazookus", "Bazooker", "Базукер", 180, kTwoHanded, &SaveData::unlockedBazookus},     // 18
    {54, "Headknocker", "Headknockos", "Побашкетос", 50, kMelee,
     &SaveData::unlockedHeadknocker},                                                    // 19
    {55, "Katana", "Katanos", "Катанос", 100, kMelee, &SaveData::unlockedKatana},        // 20
    {57, "Grenady", "Grenadus", "Гранатус", 160, kNoFlags, &SaveData::unlockedGrenady},  // 21
    {58, "Knifus", "Knifus", "Ножус", 80, kNoFlags, &SaveData::unlockedKnifus},          // 22
    {59, "Saberus", "Saberos", "Саблякос", 70, kMelee, &SaveData::unlockedSaberus},      // 23
    {60, "Lightwaver", "Lightwavos", "Светомахос", 120, kMelee,
     &SaveData::unlockedLightwaver},  // 24
    {61, "Chainroller", "Chainrollos", "Цепевертос", 100, kMelee,
     &SaveData::unlockedChainroller},  // 25
    {62, "Flamepewer", "Flamespittler", "Огнеплюйер", 180, kTwoHanded | kAutomatic,
     &SaveData::unlockedFlamepewer},  // 26
    {63, "Flame Cocktail", "Molotovus", "Молотовус", 180, kNoFlags,
     &SaveData::unlockedFlameCocktail},                                                    // 27
    {64, "Binkgun", "Binkguner", "Бинкганер", 160, kNoFlags, &SaveData::unlockedBinkgun},  // 28
    {65, "Mustol", "Mushkoter", "Мушкотер", 90, kNoFlags, &SaveData::unlockedMustol},      // 29
    {66, "Penetrauncher", "Penetrauncher", "Пенетраучер", 100, kTwoHanded,
     &SaveData::unlockedPenetraucher},  // 30
    {67, "Ball of Fire", "Fireballus", "Фаерболус", 120, kNoFlags,
     &SaveData::unlockedBallOfFire},  // 31
    {68, "Idletator", "Idletater", "Узбагойтер", 160, kTwoHanded,
     &SaveData::unlockedIdletator},  // 32
    {69, "Hotus-Momentus", "Hotsmomenter", "Обожотер", 140, kTwoHanded | kAutomatic,
     &SaveData::unlockedHotusMomentus},  // 33
    {70, "Blowshooher", "Blowshooher", "Шухерер", 140, kTwoHanded | kAutomatic,
     &SaveData::unlockedBlowshooher},  // 34
    {71, "Tempodowner", "Temperdowner", "Остудитер", 160, kNoFlags,
     &SaveData::unlockedTempodowner},                                               // 35
    {72, "Crowbar", "Crowbaros", "Ломос", 60, kMelee, &SaveData::unlockedCrowbar},  // 36
    {73, "Brick", "Brickus", "Кирпичус", 30, kNoFlags, &SaveData::unlockedBrick},   // 37
    {74, "Autoseeker", "Autoseeker", "Находитер", 180, kNoFlags,
     &SaveData::unlockedAutoseeker},  // 38
    {75, "Stikus-Bombus", "Stickobombus", "Прилибомбус", 160, kNoFlags,
     &SaveData::unlockedStickusBombus},  // 39
    {76, "Suckus-Explodus", "Suckusexplodus", "Всосунус", 180, kNoFlags,
     &SaveData::unlockedSuckusExplodus},                                             // 40
    {77, "Uzikus", "Uziker", "Узикер", 140, kAutomatic, &SaveData::unlockedUzikus},  // 41
    {82, "Autoshotgunus", "Autoshotguner", "Автодробовер", 180, kTwoHanded | kAutomatic,
     &SaveData::unlockedAutoshotgunus},                                                      // 42
    {83, "Machetus", "Machetos", "Мачетос", 80, kMelee, &SaveData::unlockedMachetus},        // 43
    {84, "Guitar", "Guitaros", "Гитарос", 80, kMelee, &SaveData::unlockedGuitar},            // 44
    {85, "Sword", "Swordos", "Мечос", 60, kMelee, &SaveData::unlockedSword},                 // 45
    {86, "Basebatus", "Basebatos", "Бейсбитос", 100, kMelee, &SaveData::unlockedBasebatus},  // 46
    {87, "Rubbatus", "Rubberos", "Резбитос", 50, kMelee, &SaveData::unlockedRubbatus},       // 47
    {88, "Mastablasta", "Mastablaster", "Мастербластер", 150, kAutomatic,
     &SaveData::unlockedMastablasta},  // 48
    {89, "Pluvakus", "Spittaker", "Плювакер", 180, kTwoHanded | kAutomatic,
     &SaveData::unlockedPluvakus},  // 49
    {99, "Grass Sword", "Grascutos", "Траворезос", 100, kMelee,
     &SaveData::unlockedGrassSword},                                                  // 50
    {104, "Tesler", "Tesler", "Теслер", 180, kTwoHanded, &SaveData::unlockedTesler},  // 51
    {105, "Panos", "Panos", "Сковородос", 50, kMelee, &SaveData::unlockedPanos},      // 52
};
}  // namespace

std::span<const WeaponRow> WeaponTable() {
    return kWeapons;
}

const WeaponRow* WeaponRowOf(std::string_view unlockName) {
    for (const WeaponRow& row : kWeapons)
        if (row.unlockName == unlockName) return &row;
    return nullptr;
}

}  // namespace Brawlmere
