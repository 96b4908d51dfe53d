/*
 * Holds two constant tables, one of skins and one of body-part slots, and lends both out as
 * read-only spans. A skin row ends in a mask of the parts it leaves alone, and the slot table
 * links each of those parts to a renderer name, a SkinStruct member and a clothing region.
 * Selections elsewhere in the game are positions in the skin list, so the order of the rows
 * matters as much as their content.
 */
#include "game/content/content_tables.hpp"

#include <iterator>

namespace Brawlmere {

// The skins, in list order, with the body parts each leaves alone when worn part by part.
namespace {

// Keeps the mask column short; the results are joined with | into one value per row.
constexpr uint32_t P(SkinPart part) {
    return PartMask(part);
}
using enum SkinPart;

// The trailing numbers are the positions, which differ from the first column: Cowboy has 100 there
// but is at position 18. New rows belong at the end, since inserting one shifts all the positions
// after it. A mask of 0 leaves no part alone, as with Nothing and Soviet Hat, while Cool Guy
// leaves the neck. Bandana is written the other way round: it takes all parts and removes the two
// head parts, so it leaves everything but the head alone. Unlock fields need not resemble the
// row's name: Mad Scientist Clothes uses unlockedRick.
constexpr SkinRow kSkins[] = {
    {11, "Nothing", "Nothing", "Ничего", kFree, nullptr, 0},  // 0
    {12, "Sir Don Digidon Costume", "Sir Don Digidon", "Сэр Дон Дигидон", 80,
     &SaveData::unlockedSirDonDigidon,
     P(Neck) | P(BackHead) | P(Face) | P(BackForearm) | P(FrontForearm)},  // 1
    {13, "Santa Claus Costume", "Santa", "Санта", 50, &SaveData::unlockedSantaClaus,
     P(Neck) | P(BackHead)},  // 2
    {27, "Woodcutter Costume", "Woodcutter", "Дровосек", 40, &SaveData::unlockedWoodcutter,
     P(Neck) | P(BackHead) | P(Face) | P(BackForearm) | P(BackHand) | P(FrontForearm) |
         P(FrontHand)},  // 3
    {35, "Dounodewey Costume", "Dounodewey", "Дуюнодэвей", 120, &SaveData::unlockedDounodewey,
     P(BackHead) | P(FrontHead)},  // 4
    {43, "Cool Guy", "Killing Machine", "Уничтожитель", 80, &SaveData::unlockedCoolGuy,
     P(Neck)},  // 5
    {44, "Grandson Clothes", "Grandson", "Внучок", 30, &SaveData::unlockedGrandson,
     P(Neck) | P(BackHead) | P(Face) | P(BackForearm) | P(BackHand) | P(FrontForearm) |
         P(FrontHand)},  // 6
    {45, "Power Suit", "Nano-Musculator", "Нано-мускулитор", 120, &SaveData::unlockedPowersuit,
     P(BackHead) | P(FrontHead)},  // 7
    {46, "Ninja Costume", "Armored Ninja", "Бронированный ниндзя", 160, &SaveData::unlockedNinja,
     P(BackHead) | P(FrontHead) | P(BackUpperArm) | P(FrontUpperArm)},  // 8
    {47, "Mad Scientist Clothes", "Mad Scientist", "Безумный ученый", 80, &SaveData::unlockedRick,
     P(Neck) | P(FrontHead) | P(BackHand) | P(FrontHand)},                           // 9
    {48, "Soviet Hat", "Soviet Man", "Совок", 30, &SaveData::unlockedSovietHat, 0},  // 10
    {49, "Skull Mask", "Mr. Skull", "Мистер Череп", 40, &SaveData::unlockedSkull,
     P(BackHead) | P(FrontHead) | P(BackForearm) | P(FrontForearm)},  // 11
    {50, "Resolute Ninja Clothes", "Resolute Ninja", "Целеустремленный ниндзя", 160,
     &SaveData::unlockedResoluteNinja, P(BackHead) | P(BackHand) | P(FrontHand)},  // 12
    {51, "Sand Lover Clothes", "Sandlover", "Песколюб", 120, &SaveData::unlockedSandLover,
     P(Neck) | P(BackHead) | P(BackHand) | P(FrontHand)},  // 13
    {52, "Dunespoke Costume", "Dunespoke", "Дюнспоук", 190, &SaveData::unlockedDunespoke,
     P(Neck) | P(BackHead) | P(Face)},  // 14
    {53, "Commander Uniform", "Commander", "Командир", 110, &SaveData::unlockedCommander,
     P(BackHead)},  // 15
    {80, "Cutting Tool Mask", "Cutting Disc", "Режущий диск", 70, &SaveData::unlockedCuttingTool,
     P(BackHead) | P(FrontHead)},  // 16
    {81, "Space Ninja Clothes", "Space Ninja", "Космический ниндзя", 60,
     &SaveData::unlockedSpaceNinja, P(Neck) | P(Face) | P(BackHand) | P(FrontHand)},  // 17
    {100, "Cowboy", "Cowboy", "Ковбой", 90, &SaveData::unlockedCowboy,
     P(BackHead) | P(BackForearm) | P(BackHand) | P(FrontForearm) | P(FrontHand)},  // 18
    {107, "Bandana", "Bandana", "Бандана", 20, &SaveData::unlockedBandana,
     kAllSkinParts & ~(P(BackHead) | P(FrontHead))},  // 19
};

// The fixed order of every skin's sprite set. The picture names are the names of the
// character's body-part renderers, which clothes are matched to.
constexpr SkinPartSlot kSlots[] = {
    {BackFoot, "Back Foot", &SkinStruct::backFoot, ClothingRegion::Feet},
    {BackForearm, "Back Forearm", &SkinStruct::backForearm, ClothingRegion::Torso},
    {BackHand, "Back Hand", &SkinStruct::backHand, ClothingRegion::Hands},
    {BackHead, "Back Head", &SkinStruct::backHead, ClothingRegion::Head},
    {BackShin, "Back Shin", &SkinStruct::backShin, ClothingRegion::Legs},
    {BackThigh, "Back Thigh", &SkinStruct::backThigh, ClothingRegion::Legs},
    {BackUpperArm, "Back Upper Arm", &SkinStruct::backUpperArm, ClothingRegion::Torso},
    {Chest, "Chest", &SkinStruct::chest, ClothingRegion::Torso},
    {FrontFoot, "Front Foot", &SkinStruct::frontFoot, ClothingRegion::Feet},
    {FrontForearm, "Front Forearm", &SkinStruct::frontForearm, ClothingRegion::Torso},
    {FrontHand, "Front Hand", &SkinStruct::frontHand, ClothingRegion::Hands},
    {FrontHead, "Front Head", &SkinStruct::frontHead, ClothingRegion::Head},
    {FrontShin, "Front Shin", &SkinStruct::frontShin, ClothingRegion::Legs},
    {FrontThigh, "Front Thigh", &SkinStruct::frontThigh, ClothingRegion::Legs},
    {FrontUpperArm, "Front Upper Arm", &SkinStruct::frontUpperArm, ClothingRegion::Torso},
    {Face, "Face", &SkinStruct::face, ClothingRegion::Face},
    {Hips, "Hips", &SkinStruct::hips, ClothingRegion::Legs},
    {Neck, "Neck", &SkinStruct::neck, ClothingRegion::Torso},
    {Spine, "Spine", &SkinStruct::spine, ClothingRegion::Torso},
};
// Stops the build when a part is added without a slot. It checks the number of slots, not their
// order or a part listed twice. The regions must also agree with the lists in manager_data.cpp:
// head 2, face 1, torso 7, hands 2, legs 5 and feet 2 make the 19 slots, so a part moved to
// another region has to move in both places.
static_assert(std::size(kSlots) == kSkinPartCount);

}  // namespace

// The table has static storage, so callers may keep the span.
std::span<const SkinRow> SkinTable() {
    return kSkins;
}
// The length is part of the returned type, so callers can rely on it at compile time.
std::span<const SkinPartSlot, kSkinPartCount> SkinPartSlots() {
    return std::span<const SkinPartSlot, kSkinPartCount>(kSlots);
}

}  // namespace Brawlmere
