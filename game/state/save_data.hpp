#pragma once
// The one persistent record: souls, settings, selections, the current goal and the unlock flags.
// Every field, its store key, its read rule and its place in the byte form come from the table
// in save_data_fields.cpp; the declaration order here is the byte form's member order.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

class SaveData {
public:
    // Reads every field from the store by its read rule, then the unlock flags.
    explicit SaveData(const engine::PreferenceStore& store);

    // Every field zero, false or null: the starting point of the byte-form reader.
    static SaveData Zeroed() { return SaveData(); }

    // Re-reads the unlock flags, and nothing else.
    void LoadUnlocks(const engine::PreferenceStore& store);
    // Writes every field under its key (bools as 1 or 0, a null string as ""); does not flush.
    void Save(engine::PreferenceStore& store) const;
    // Runs when a byte form starts to be read, before any member is applied.
    void OnDeserializingMethod();

    friend bool operator==(const SaveData&, const SaveData&) = default;

    int32_t souls = 0;
    int32_t difficulty = 0;
    float color_r = 0;
    float color_g = 0;
    float color_b = 0;
    bool isUsingAmmo = false;
    bool garbageCollection = false;
    float gameplaySpeed = 0;
    int32_t savedGoalItemID = 0;
    int32_t selectedBodyMaterial = 0;
    int32_t selectedGem = 0;
    int32_t selectedMusicTrack = 0;
    std::optional<std::string> lastMusicTrackName;  // null only when a byte form said so
    bool muzzleFlashes = false;
    bool containers = false;
    bool chips = false;
    bool junk = false;
    bool juice = false;
    bool joystick = false;
    int32_t selectedBackItem = 0;
    int32_t selectedFrontItem = 0;
    int32_t selectedMeleeItem = 0;
    int32_t selectedPose = 0;
    int32_t selectedSkin = 0;
    int32_t selectedHead = 0;
    int32_t selectedFace = 0;
    int32_t selectedTorso = 0;
    int32_t selectedHands = 0;
    int32_t selectedLegs = 0;
    int32_t selectedFeet = 0;
    int32_t selectedOpponentBackItem = 0;
    int32_t selectedOpponentFrontItem = 0;
    int32_t selectedOpponentMeleeItem = 0;
    int32_t selectedOpponentPose = 0;
    int32_t selectedOpponentSkin = 0;
    int32_t selectedOpponentMaterial = 0;
    bool sounds = false;
    bool music = false;
    int32_t gameMode = 0;
    int32_t selectedArena = 0;
    bool sawTutorial = false;
    bool usesRandomEquipment = false;
    bool opponentUsesRandomClothesParts = false;
    bool talking = false;
    int32_t opponentSetting = 0;
    std::optional<std::string> chosenLanguage;  // null only when a byte form said so
    bool screenShaking = false;
    int32_t limbsHealth = 0;
    float soundsVolume = 0;
    float musicVolume = 0;
    float bounciness = 0;
    float projectilesKnockback = 0;

    // Unlock flags: weapons and items.
    bool unlockedKunaidur = false;
    bool unlockedBoomboster = false;
    bool unlockedRattatacker = false;
    bool unlockedMinipuffer = false;
    bool unlockedBottle = false;
    bool unlockedSnowball = false;
    bool unlockedAxe = false;
    bool unlockedSoroka = false;
    bool unlockedTurtler = false;
    bool unlockedNinjuken = false;
    bool unlockedSnipurus = false;
    bool unlockedMinipukanus = false;
    bool unlockedDeckOfCards = false;
    bool unlockedDart = false;
    bool unlockedSpear = false;
    bool unlockedGrenowcher = false;
    bool unlockedBazookus = false;
    bool unlockedHeadknocker = false;
    bool unlockedKatana = false;
    bool unlockedGrenady = false;
    bool unlockedKnifus = false;
    bool unlockedSaberus = false;
    bool unlockedLightwaver = false;
    bool unlockedChainroller = false;
    bool unlockedFlamepewer = false;
    bool unlockedFlameCocktail = false;
    bool unlockedBinkgun = false;
    bool unlockedMustol = false;
    bool unlockedPenetraucher = false;
    bool unlockedBallOfFire = false;
    bool unlockedIdletator = false;
    bool unlockedHotusMomentus = false;
    bool unlockedBlowshooher = false;
    bool unlockedTempodowner = false;
    bool unlockedCrowbar = false;
    bool unlockedBrick = false;
    bool unlockedAutoseeker = false;
    bool unlockedStickusBombus = false;
    bool unlockedSuckusExplodus = false;
    bool unlockedUzikus = false;
    bool unlockedAutoshotgunus = false;
    bool unlockedMachetus = false;
    bool unlockedGuitar = false;
    bool unlockedSword = false;
    bool unlockedBasebatus = false;
    bool unlockedRubbatus = false;
    bool unlockedMastablasta = false;
    bool unlockedPluvakus = false;
    // Poses.
    bool unlockedSitting = false;
    bool unlockedArrogant = false;
    bool unlockedLevitating = false;
    bool unlockedLying = false;
    bool unlockedCrazy = false;
    bool unlockedSittingOnGround = false;
    bool unlockedJumping = false;
    // Costumes and clothes.
    bool unlockedSirDonDigidon = false;
    bool unlockedSantaClaus = false;
    bool unlockedWoodcutter = false;
    bool unlockedDounodewey = false;
    bool unlockedCoolGuy = false;
    bool unlockedGrandson = false;
    bool unlockedPowersuit = false;
    bool unlockedNinja = false;
    bool unlockedRick = false;
    bool unlockedSovietHat = false;
    bool unlockedSkull = false;
    bool unlockedResoluteNinja = false;
    bool unlockedSandLover = false;
    bool unlockedDunespoke = false;
    bool unlockedCommander = false;
    bool unlockedCuttingTool = false;
    bool unlockedSpaceNinja = false;
    // Arenas, gems, body materials and later additions, in the order they were added.
    bool unlockedMountains = false;
    bool unlockedDesert = false;
    bool unlockedCave = false;
    bool unlockedMeleeGem = false;
    bool unlockedMetal = false;
    bool unlockedGrass = false;
    bool unlockedRubber = false;
    bool unlockedPlastic = false;
    bool unlockedGlass = false;
    bool unlockedSunset = false;
    bool unlockedGrassSword = false;
    bool unlockedCowboy = false;
    bool unlockedBandana = false;
    bool unlockedRock = false;
    bool unlockedCarton = false;
    bool unlockedCotton = false;
    bool unlockedTesler = false;
    bool unlockedPanos = false;
    bool unlockedSpace = false;

    bool opponentHasSoul = false;

private:
    SaveData() = default;
};

}  // namespace Brawlmere
