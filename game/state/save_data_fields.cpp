/*
 * Holds the save record's description as a constant table, one row per field, checked at compile
 * time: the build stops if a count is off, a rule does not suit its member's type, or a name or
 * key is used twice. Code elsewhere walks the rows through a span and reaches the values through
 * their member pointers. One function tests a record's value against its row, so the defaults, the
 * ranges and the check all draw on the same table.
 */
#include "game/state/save_data_fields.hpp"

#include <array>
#include <cmath>
#include <sstream>

namespace Brawlmere {
namespace {

// The field's name and its member pointer, spelled once so that they cannot drift apart.
#define FIELD(member) #member, &SaveData::member

// A row gives name, member, key, rule, default number, default text, low and high, in that order.
// The `{}` in numeric rows with a range only fills the text slot: difficulty has default 0 and
// range 0 to 2. Rows that stop earlier keep infinite bounds. Names go into the byte form and keys
// into the store, so respelling either, even where the two differ (junk is kept as
// "Destructibles"), cuts the field off from data already saved. Moving a row changes the order in
// which members are written, which the byte reader tolerates.
constexpr std::array kFields = std::to_array<SaveDataField>({
    {FIELD(souls), "Souls", ReadRule::Int, 0},
    {FIELD(difficulty), "Difficulty", ReadRule::Int, 0, {}, 0, 2},
    {FIELD(color_r), "Color R", ReadRule::Colour, 0},
    {FIELD(color_g), "Color G", ReadRule::Colour, 1},
    {FIELD(color_b), "Color B", ReadRule::Colour, 0},
    {FIELD(isUsingAmmo), "Is Using Ammo", ReadRule::Setting, 0},
    {FIELD(garbageCollection), "Garbage", ReadRule::Setting, 1},
    {FIELD(gameplaySpeed),
     "Gameplay Speed",
     ReadRule::Speed,
     1,
     {},
     kMinimumGameplaySpeed,
     kMaximumGameplaySpeed},
    {FIELD(savedGoalItemID), "Goal Item Name", ReadRule::Int, -1},
    {FIELD(selectedBodyMaterial), "Body Material", ReadRule::Int, 0},
    {FIELD(selectedGem), "Gem Type", ReadRule::Int, 0},
    {FIELD(selectedMusicTrack), "Music Track", ReadRule::Int, 0},
    {FIELD(lastMusicTrackName), "Last Music Track Name", ReadRule::Text, 0, "Nighttime Escape"},
    {FIELD(muzzleFlashes), "Graphics Muzzle Flashes", ReadRule::Setting, 1},
    {FIELD(containers), "Graphics Containers", ReadRule::Setting, 1},
    {FIELD(chips), "Graphics Characters Chips", ReadRule::Setting, 1},
    {FIELD(junk), "Destructibles", ReadRule::Setting, 0},
    {FIELD(juice), "Juice", ReadRule::Setting, 1},
    {FIELD(joystick), "Joystick", ReadRule::Setting, 1},
    {FIELD(selectedBackItem), "Selected B Item", ReadRule::Int, 1},
    {FIELD(selectedFrontItem), "Selected F Item", ReadRule::Int, 0},
    {FIELD(selectedMeleeItem), "Selected Melee Item", ReadRule::Int, 0},
    {FIELD(selectedPose), "Selected Pose", ReadRule::Int, 0},
    {FIELD(selectedSkin), "Selected Skin", ReadRule::Int, 0},
    {FIELD(selectedHead), "Selected Head Skin", ReadRule::Int, 0},
    {FIELD(selectedFace), "Selected Face Skin", ReadRule::Int, 0},
    {FIELD(selectedTorso), "Selected Torso Skin", ReadRule::Int, 0},
    {FIELD(selectedHands), "Selected Hands Skin", ReadRule::Int, 0},
    {FIELD(selectedLegs), "Selected Legs Skin", ReadRule::Int, 0},
    {FIELD(selectedFeet), "Selected Feet Skin", ReadRule::Int, 0},
    {FIELD(selectedOpponentBackItem), "Selected Opponent B Item", ReadRule::Int, 1},
    {FIELD(selectedOpponentFrontItem), "Selected Opponent F Item", ReadRule::Int, 0},
    {FIELD(selectedOpponentMeleeItem), "Selected Opponent Melee Item", ReadRule::Int, 0},
    {FIELD(selectedOpponentPose), "Selected Opponent Pose", ReadRule::Int, 0},
    {FIELD(selectedOpponentSkin), "Selected Opponent Skin", ReadRule::Int, 0},
    {FIELD(selectedOpponentMaterial), "Selected Opponent Material", ReadRule::Int, 0},
    {FIELD(sounds), "Sounds", ReadRule::Setting, 1},
    {FIELD(music), "Music", ReadRule::Setting, 1},
    {FIELD(gameMode), "Game Mode", ReadRule::Int, 3, {}, 1, 3},
    {FIELD(selectedArena), "Selected Battle Arena", ReadRule::Int, -1},
    {FIELD(sawTutorial), "Saw Tutorial", ReadRule::Setting, 0},
    {FIELD(usesRandomEquipment), "Player Uses Random Equipment", ReadRule::Setting, 0},
    {FIELD(opponentUsesRandomClothesParts), "Opponent Uses Random Clothes Parts", ReadRule::Setting,
     0},
    {FIELD(talking), "Talking", ReadRule::Setting, 1},
    {FIELD(opponentSetting), "Opponent Setting", ReadRule::Int, 3, {}, 1, 3},
    {FIELD(chosenLanguage), "Language", ReadRule::Language, 0, "English"},
    {FIELD(screenShaking), "Shaking", ReadRule::Setting, 1},
    {FIELD(limbsHealth), "Limbs Health", ReadRule::Int, 4, {}, 1, 10},
    {FIELD(soundsVolume), "Sounds Volume", ReadRule::Float, 0},
    {FIELD(musicVolume), "Music Volume", ReadRule::Float, 0},
    // The bounce slider sets bounciness 0, 1 or 2 with knock-back 25, 50 or 100.
    {FIELD(bounciness), "Boundaries Bounce", ReadRule::Float, 2, {}, 0, 2},
    {FIELD(projectilesKnockback), "Projectiles Knockback", ReadRule::Float, 100, {}, 25, 100},
    // Unlock flags; the key is "Unlocked " and the content's unlock name.
    {FIELD(unlockedKunaidur), "Unlocked Kunaidur", ReadRule::Unlock},
    {FIELD(unlockedBoomboster), "Unlocked Boomboster", ReadRule::Unlock},
    {FIELD(unlockedRattatacker), "Unlocked Rattatacker", ReadRule::Unlock},
    {FIELD(unlockedMinipuffer), "Unlocked Minipuffer", ReadRule::Unlock},
    {FIELD(unlockedBottle), "Unlocked Bottle", ReadRule::Unlock},
    {FIELD(unlockedSnowball), "Unlocked Snowball", ReadRule::Unlock},
    {FIELD(unlockedAxe), "Unlocked Axe", ReadRule::Unlock},
    {FIELD(unlockedSoroka), "Unlocked Soroka", ReadRule::Unlock},
    {FIELD(unlockedTurtler), "Unlocked Turtler", ReadRule::Unlock},
    {FIELD(unlockedNinjuken), "Unlocked Ninjuken", ReadRule::Unlock},
    {FIELD(unlockedSnipurus), "Unlocked Snipurus", ReadRule::Unlock},
    {FIELD(unlockedMinipukanus), "Unlocked Minipukanus", ReadRule::Unlock},
    {FIELD(unlockedDeckOfCards), "Unlocked Deck of Cards", ReadRule::Unlock},
    {FIELD(unlockedDart), "Unlocked Dart", ReadRule::Unlock},
    {FIELD(unlockedSpear), "Unlocked Spear", ReadRule::Unlock},
    {FIELD(unlockedGrenowcher), "Unlocked Grenowcher", ReadRule::Unlock},
    {FIELD(unlockedBazookus), "Unlocked Bazookus", ReadRule::Unlock},
    {FIELD(unlockedHeadknocker), "Unlocked Headknocker", ReadRule::Unlock},
    {FIELD(unlockedKatana), "Unlocked Katana", ReadRule::Unlock},
    {FIELD(unlockedGrenady), "Unlocked Grenady", ReadRule::Unlock},
    {FIELD(unlockedKnifus), "Unlocked Knifus", ReadRule::Unlock},
    {FIELD(unlockedSaberus), "Unlocked Saberus", ReadRule::Unlock},
    {FIELD(unlockedLightwaver), "Unlocked Lightwaver", ReadRule::Unlock},
    {FIELD(unlockedChainroller), "Unlocked Chainroller", ReadRule::Unlock},
    {FIELD(unlockedFlamepewer), "Unlocked Flamepewer", ReadRule::Unlock},
    {FIELD(unlockedFlameCocktail), "Unlocked Flame Cocktail", ReadRule::Unlock},
    {FIELD(unlockedBinkgun), "Unlocked Binkgun", ReadRule::Unlock},
    {FIELD(unlockedMustol), "Unlocked Mustol", ReadRule::Unlock},
    {FIELD(unlockedPenetraucher), "Unlocked Penetrauncher", ReadRule::Unlock},
    {FIELD(unlockedBallOfFire), "Unlocked Ball of Fire", ReadRule::Unlock},
    {FIELD(unlockedIdletator), "Unlocked Idletator", ReadRule::Unlock},
    {FIELD(unlockedHotusMomentus), "Unlocked Hotus-Momentus", ReadRule::Unlock},
    {FIELD(unlockedBlowshooher), "Unlocked Blowshooher", ReadRule::Unlock},
    {FIELD(unlockedTempodowner), "Unlocked Tempodowner", ReadRule::Unlock},
    {FIELD(unlockedCrowbar), "Unlocked Crowbar", ReadRule::Unlock},
    {FIELD(unlockedBrick), "Unlocked Brick", ReadRule::Unlock},
    {FIELD(unlockedAutoseeker), "Unlocked Autoseeker", ReadRule::Unlock},
    {FIELD(unlockedStickusBombus), "Unlocked Stikus-Bombus", ReadRule::Unlock},
    {FIELD(unlockedSuckusExplodus), "Unlocked Suckus-Explodus", ReadRule::Unlock},
    {FIELD(unlockedUzikus), "Unlocked Uzikus", ReadRule::Unlock},
    {FIELD(unlockedAutoshotgunus), "Unlocked Autoshotgunus", ReadRule::Unlock},
    {FIELD(unlockedMachetus), "Unlocked Machetus", ReadRule::Unlock},
    {FIELD(unlockedGuitar), "Unlocked Guitar", ReadRule::Unlock},
    {FIELD(unlockedSword), "Unlocked Sword", ReadRule::Unlock},
    {FIELD(unlockedBasebatus), "Unlocked Basebatus", ReadRule::Unlock},
    {FIELD(unlockedRubbatus), "Unlocked Rubbatus", ReadRule::Unlock},
    {FIELD(unlockedMastablasta), "Unlocked Mastablasta", ReadRule::Unlock},
    {FIELD(unlockedPluvakus), "Unlocked Pluvakus", ReadRule::Unlock},
    {FIELD(unlockedSitting), "Unlocked Sitting", ReadRule::Unlock},
    {FIELD(unlockedArrogant), "Unlocked Arrogant", ReadRule::Unlock},
    {FIELD(unlockedLevitating), "Unlocked Levitating", ReadRule::Unlock},
    {FIELD(unlockedLying), "Unlocked Lying", ReadRule::Unlock},
    {FIELD(unlockedCrazy), "Unlocked Crazy", ReadRule::Unlock},
    {FIELD(unlockedSittingOnGround), "Unlocked Sitting On Ground", ReadRule::Unlock},
    {FIELD(unlockedJumping), "Unlocked Jumping", ReadRule::Unlock},
    {FIELD(unlockedSirDonDigidon), "Unlocked Sir Don Digidon Costume", ReadRule::Unlock},
    {FIELD(unlockedSantaClaus), "Unlocked Santa Claus Costume", ReadRule::Unlock},
    {FIELD(unlockedWoodcutter), "Unlocked Woodcutter Costume", ReadRule::Unlock},
    {FIELD(unlockedDounodewey), "Unlocked Dounodewey Costume", ReadRule::Unlock},
    {FIELD(unlockedCoolGuy), "Unlocked Cool Guy", ReadRule::Unlock},
    {FIELD(unlockedGrandson), "Unlocked Grandson Clothes", ReadRule::Unlock},
    {FIELD(unlockedPowersuit), "Unlocked Power Suit", ReadRule::Unlock},
    {FIELD(unlockedNinja), "Unlocked Ninja Costume", ReadRule::Unlock},
    {FIELD(unlockedRick), "Unlocked Mad Scientist Clothes", ReadRule::Unlock},
    {FIELD(unlockedSovietHat), "Unlocked Soviet Hat", ReadRule::Unlock},
    {FIELD(unlockedSkull), "Unlocked Skull Mask", ReadRule::Unlock},
    {FIELD(unlockedResoluteNinja), "Unlocked Resolute Ninja Clothes", ReadRule::Unlock},
    {FIELD(unlockedSandLover), "Unlocked Sand Lover Clothes", ReadRule::Unlock},
    {FIELD(unlockedDunespoke), "Unlocked Dunespoke Costume", ReadRule::Unlock},
    {FIELD(unlockedCommander), "Unlocked Commander Uniform", ReadRule::Unlock},
    {FIELD(unlockedCuttingTool), "Unlocked Cutting Tool Mask", ReadRule::Unlock},
    {FIELD(unlockedSpaceNinja), "Unlocked Space Ninja Clothes", ReadRule::Unlock},
    {FIELD(unlockedMountains), "Unlocked Mountains", ReadRule::Unlock},
    {FIELD(unlockedDesert), "Unlocked Desert", ReadRule::Unlock},
    {FIELD(unlockedCave), "Unlocked Cave", ReadRule::Unlock},
    {FIELD(unlockedMeleeGem), "Unlocked Melee Gem", ReadRule::Unlock},
    {FIELD(unlockedMetal), "Unlocked Metal", ReadRule::Unlock},
    {FIELD(unlockedGrass), "Unlocked Grass", ReadRule::Unlock},
    {FIELD(unlockedRubber), "Unlocked Rubber", ReadRule::Unlock},
    {FIELD(unlockedPlastic), "Unlocked Plastic", ReadRule::Unlock},
    {FIELD(unlockedGlass), "Unlocked Glass", ReadRule::Unlock},
    {FIELD(unlockedSunset), "Unlocked Sunset", ReadRule::Unlock},
    {FIELD(unlockedGrassSword), "Unlocked Grass Sword", ReadRule::Unlock},
    {FIELD(unlockedCowboy), "Unlocked Cowboy", ReadRule::Unlock},
    {FIELD(unlockedBandana), "Unlocked Bandana", ReadRule::Unlock},
    {FIELD(unlockedRock), "Unlocked Rock", ReadRule::Unlock},
    {FIELD(unlockedCarton), "Unlocked Carton", ReadRule::Unlock},
    {FIELD(unlockedCotton), "Unlocked Cotton", ReadRule::Unlock},
    {FIELD(unlockedTesler), "Unlocked Tesler", ReadRule::Unlock},
    {FIELD(unlockedPanos), "Unlocked Panos", ReadRule::Unlock},
    {FIELD(unlockedSpace), "Unlocked Space", ReadRule::Unlock},
    {FIELD(opponentHasSoul), "Opponent Has Soul", ReadRule::Setting, 1},
});

#undef FIELD

// The member alternative each rule reads into.
constexpr size_t MemberIndexOf(ReadRule rule) {
    // The results are positions in SaveDataMember: 0 int32_t, 1 float, 2 bool, 3 optional string.
    // Reordering that variant means changing these numbers too, and the check below stops the
    // build if they drift apart.
    switch (rule) {
        case ReadRule::Int:
            return 0;
        case ReadRule::Float:
        case ReadRule::Colour:
        case ReadRule::Speed:
            return 1;
        case ReadRule::Setting:
        case ReadRule::Unlock:
            return 2;
        case ReadRule::Text:
        case ReadRule::Language:
            return 3;
    }
    // No alternative has position 4, so a rule missing from the switch makes RulesFitTypes fail
    // instead of passing as some other type.
    return 4;
}

// Compares each row's rule with the alternative its member pointer really holds. For
// gameplaySpeed, Speed gives 1 and a float member has index 1, so the row passes; giving that row
// the Setting rule would yield 2 and stop the build.
constexpr bool RulesFitTypes() {
    for (const SaveDataField& f : kFields)
        if (MemberIndexOf(f.rule) != f.member.index()) return false;
    return true;
}

// A lookup by name keeps only the first row of a repeated name, so the second could be missed when
// members arrive out of order; a repeated key would make two fields share one store entry.
constexpr bool NamesAndKeysAreUnique() {
    for (size_t i = 0; i < kFields.size(); ++i)
        for (size_t j = i + 1; j < kFields.size(); ++j)
            if (kFields[i].name == kFields[j].name || kFields[i].key == kFields[j].key)
                return false;
    return true;
}

constexpr size_t CountRule(ReadRule rule) {
    size_t n = 0;
    for (const SaveDataField& f : kFields) n += f.rule == rule ? 1 : 0;
    return n;
}

// Adding or removing a row changes this total, so the number has to be updated with the table; a
// row lost or pasted by accident stops the build.
static_assert(kFields.size() == 144, "the record has 144 fields");
// An unlock flag given the Setting rule by mistake would still be a bool and pass RulesFitTypes,
// but would read true only for a stored 1; this count catches it.
static_assert(CountRule(ReadRule::Unlock) == 91, "the record has 91 unlock flags");
// The Colour rule takes the stored colour only when all three keys exist, so a fourth row or a
// missing one would break the triple. The three defaults, 0, 1 and 0, make green.
static_assert(CountRule(ReadRule::Colour) == 3, "the colour is read as one red-green-blue triple");
static_assert(RulesFitTypes(), "a read rule does not fit its field's type");
static_assert(NamesAndKeysAreUnique(), "a field name or key appears twice");

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and
// owns nothing; callers may keep it or the string views in its rows.
std::span<const SaveDataField> SaveDataFields() {
    return kFields;
}

std::optional<std::string> UnusableFieldValue(const SaveData& data, const SaveDataField& f) {
    // Both kinds of number are compared as double, which holds every int32_t and every float
    // exactly, so widening neither rounds a value nor moves it across a bound. A gameplaySpeed of
    // exactly 0.2f equals its low bound, made from the same float, and passes.
    double value = 0;
    // `data.**i` reads as `data.*(*i)`: get_if returns a pointer to the stored member pointer,
    // `*i` takes the member pointer out, and `.*` applies it to `data`. Bools and strings match
    // neither branch and count as usable, since no range is checked for them.
    if (const auto* i = std::get_if<int32_t SaveData::*>(&f.member))
        value = data.**i;
    else if (const auto* r = std::get_if<float SaveData::*>(&f.member))
        value = data.**r;
    else
        return std::nullopt;
    // Finiteness has to be tested apart from the range: a row without bounds runs from minus to
    // plus infinity, so an infinite value would pass both comparisons. Int values are finite by
    // nature and depend only on the range test.
    const bool finite = std::isfinite(value);
    // Both ends count as inside: difficulty 0 and 2 pass, 3 does not.
    if (finite && value >= f.low && value <= f.high) return std::nullopt;
    std::ostringstream said;
    // For a difficulty of 3 the finished text is: "Difficulty" is 3, outside 0 to 2. The key is
    // used, not the member's name.
    said << '"' << f.key << "\" is " << value;
    // NaN fails the range comparisons as well, so this test comes first to give it the fitting
    // reason.
    if (!finite)
        said << ", not a number the store can hold";
    else
        said << ", outside " << f.low << " to " << f.high;
    return said.str();
}

}  // namespace Brawlmere
