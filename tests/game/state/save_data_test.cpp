/*
 * Reads preference stores into save records, writes records back, and compares the results with
 * literal expectations. Most cases fill a fresh in-memory store with a few keys, construct a
 * record from it and look at single fields, so the reading rules for defaults, ranges and flags
 * are pinned one at a time. Others call Save into a second store to see what would be persisted.
 * The field table is used as well, to count unlocks, to check that keys are distinct and to
 * compare its order with the record's layout. Nothing is shared between tests except the process
 * environment, which the locale guard changes and puts back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/preference_store.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_fields.hpp"
#include "save_data_samples.hpp"

namespace {

using Brawlmere::SaveData;
using engine::PreferenceStore;

TEST(SaveData, FreshInstallReadsTheGameDefaults) {
    // The guard must exist before the record is built, because the default language is taken from
    // the locale at construction. Without it the "English" expectation below would depend on the
    // machine running the test.
    test::ScopedLocale locale("en_US.UTF-8");
    const SaveData d{PreferenceStore()};
    EXPECT_EQ(d.souls, 0);
    EXPECT_EQ(d.difficulty, 0);
    EXPECT_EQ(d.color_r, 0.0f);
    EXPECT_EQ(d.color_g, 1.0f);
    EXPECT_EQ(d.color_b, 0.0f);
    EXPECT_FALSE(d.isUsingAmmo);
    EXPECT_TRUE(d.garbageCollection);
    EXPECT_EQ(d.gameplaySpeed, 1.0f);
    EXPECT_EQ(d.savedGoalItemID, -1);
    EXPECT_EQ(d.selectedBackItem, 1);
    EXPECT_EQ(d.selectedFrontItem, 0);
    EXPECT_EQ(d.selectedMeleeItem, 0);
    EXPECT_EQ(d.selectedOpponentBackItem, 1);
    EXPECT_EQ(d.gameMode, 3);
    EXPECT_EQ(d.selectedArena, -1);
    EXPECT_EQ(d.opponentSetting, 3);
    EXPECT_EQ(d.limbsHealth, 4);
    EXPECT_EQ(d.bounciness, 2.0f);
    EXPECT_EQ(d.projectilesKnockback, 100.0f);
    EXPECT_EQ(d.soundsVolume, 0.0f);
    EXPECT_EQ(d.musicVolume, 0.0f);
    EXPECT_EQ(d.chosenLanguage, "English");
    EXPECT_EQ(d.lastMusicTrackName, "Nighttime Escape");
    EXPECT_TRUE(d.opponentHasSoul);
    EXPECT_FALSE(d.sawTutorial);
    EXPECT_FALSE(d.junk);
    EXPECT_FALSE(d.usesRandomEquipment);
    EXPECT_FALSE(d.opponentUsesRandomClothesParts);
    for (bool on : {d.sounds, d.music, d.talking, d.screenShaking, d.juice, d.joystick,
                    d.muzzleFlashes, d.containers, d.chips})
        EXPECT_TRUE(on);
    // Walks the table instead of naming each flag, so a newly added unlock is checked too.
    // std::get throws if an entry with the Unlock rule is not a bool member, which fails the test.
    int unlocks = 0;
    for (const auto& f : Brawlmere::SaveDataFields()) {
        if (f.rule != Brawlmere::ReadRule::Unlock) continue;
        ++unlocks;
        EXPECT_FALSE(d.*std::get<bool SaveData::*>(f.member)) << f.name;
    }
    // Guards the loop above against passing because it matched nothing. The number has to be
    // raised or lowered along with the unlock entries in the table.
    EXPECT_EQ(unlocks, 91);
}

TEST(SaveData, LanguageDefaultsToRussianOnlyOnARussianSystemAndAStoredOneWins) {
    // A null stored value leaves the key out altogether, which is different from storing an empty
    // string. The last two cases set the stored language against the system's, once in each
    // direction.
    struct Case {
        const char* locale;
        const char* stored;  // nullptr: no "Language" key
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"ru_RU.UTF-8", nullptr, "Russian"},
             {"en_GB.UTF-8", nullptr, "English"},
             {"uk_UA.UTF-8", nullptr, "English"},
             {"de_DE.UTF-8", nullptr, "English"},
             {"C", nullptr, "English"},
             {"ru_RU.UTF-8", "English", "English"},
             {"en_US.UTF-8", "Russian", "Russian"},
         }) {
        // Built anew for each case and destroyed at the end of the iteration, so one case's locale
        // never reaches the next.
        test::ScopedLocale locale(c.locale);
        PreferenceStore store;
        if (c.stored) store.SetString("Language", c.stored);
        EXPECT_EQ(SaveData(store).chosenLanguage, c.expected) << c.locale;
    }
}

// The three keys count as one value. With only red and green stored, the result is the default 0,
// 1, 0 and not a mixture such as 0.3, 0.4, 0.
TEST(SaveData, ColourIsReadOnlyWhenAllThreeChannelsAreStored) {
    struct Case {
        bool r, g, b;
        float expected[3];
    };
    for (const Case& c : std::vector<Case>{
             {true, true, true, {0.3f, 0.4f, 0.5f}},
             {true, true, false, {0, 1, 0}},
             {false, true, true, {0, 1, 0}},
             {true, false, false, {0, 1, 0}},
             {false, false, false, {0, 1, 0}},
         }) {
        PreferenceStore store;
        if (c.r) store.SetFloat("Color R", 0.3f);
        if (c.g) store.SetFloat("Color G", 0.4f);
        if (c.b) store.SetFloat("Color B", 0.5f);
        const SaveData d(store);
        EXPECT_EQ(d.color_r, c.expected[0]) << c.r << c.g << c.b;
        EXPECT_EQ(d.color_g, c.expected[1]) << c.r << c.g << c.b;
        EXPECT_EQ(d.color_b, c.expected[2]) << c.r << c.g << c.b;
    }
}

// Values outside 0.2 to 2.0 move to the nearer bound, and both bounds are themselves allowed. A
// stored 0.19999 has to come back as exactly 0.2f, since the comparison has no tolerance.
TEST(SaveData, GameplaySpeedIsKeptToItsSlidersRange) {
    for (const auto& [stored, expected] : std::vector<std::pair<float, float>>{{0.05f, 0.2f},
                                                                               {0.0f, 0.2f},
                                                                               {-3.0f, 0.2f},
                                                                               {0.19999f, 0.2f},
                                                                               {0.2f, 0.2f},
                                                                               {0.75f, 0.75f},
                                                                               {2.0f, 2.0f},
                                                                               {2.5f, 2.0f},
                                                                               {1e30f, 2.0f}}) {
        PreferenceStore store;
        store.SetFloat("Gameplay Speed", stored);
        EXPECT_EQ(SaveData(store).gameplaySpeed, expected) << stored;
    }
}

// What the pause menu sets is kept to its control's range however the store came to hold it.
TEST(SaveData, PauseMenuSettingsAreKeptToTheirControlsRanges) {
    // One double carries both kinds of value: it holds every 32-bit int exactly, and 3.4e38 still
    // fits in a float, so the casts below stay within range. A limb health of 65540 must give 10;
    // narrowing it to 16 bits before limiting it would give 4, which looks valid.
    struct Case {
        const char* key;
        bool isInt;
        double stored;
        double expected;
    };
    const Case cases[] = {
        {"Boundaries Bounce", false, 3.4e38, 2},
        {"Boundaries Bounce", false, -3.4e38, 0},
        {"Boundaries Bounce", false, 0.5, 0.5},
        {"Projectiles Knockback", false, 3.4e38, 100},
        {"Projectiles Knockback", false, -1e9, 25},
        {"Projectiles Knockback", false, 30, 30},
        {"Limbs Health", true, 65540, 10},
        {"Limbs Health", true, 0, 1},
        {"Limbs Health", true, 7, 7},
        {"Difficulty", true, 5, 2},
        {"Difficulty", true, -1, 0},
        {"Game Mode", true, 0, 1},
        {"Game Mode", true, 2, 2},
        {"Opponent Setting", true, 2147483647, 3},
    };
    for (const Case& c : cases) {
        PreferenceStore store;
        if (c.isInt)
            store.SetInt(c.key, static_cast<int>(c.stored));
        else
            store.SetFloat(c.key, static_cast<float>(c.stored));
        PreferenceStore back;
        // Reads the result from a second store instead of from the record, so the check covers the
        // value that would be persisted after a load and a save.
        SaveData(store).Save(back);
        const double read = c.isInt ? back.GetInt(c.key) : back.GetFloat(c.key);
        EXPECT_FLOAT_EQ(read, c.expected) << c.key << " " << c.stored;
    }
}

TEST(SaveData, SettingsNeedExactlyOneWhileUnlocksNeedAnythingButZero) {
    // Settings are true for 1 alone, while an unlock accepts every non-zero value, negative ones
    // included. Sounds and Opponent Has Soul default to true, so their false results show that a
    // stored value other than 1 overrides the default instead of being ignored.
    struct Case {
        const char* key;
        int stored;
        bool SaveData::*field;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{
             {"Sounds", 2, &SaveData::sounds, false},
             {"Sounds", -1, &SaveData::sounds, false},
             {"Sounds", 0, &SaveData::sounds, false},
             {"Sounds", 1, &SaveData::sounds, true},
             {"Is Using Ammo", 1, &SaveData::isUsingAmmo, true},
             {"Opponent Has Soul", 7, &SaveData::opponentHasSoul, false},
             {"Unlocked Axe", 2, &SaveData::unlockedAxe, true},
             {"Unlocked Axe", -1, &SaveData::unlockedAxe, true},
             {"Unlocked Axe", 1, &SaveData::unlockedAxe, true},
             {"Unlocked Axe", 0, &SaveData::unlockedAxe, false},
         }) {
        PreferenceStore store;
        store.SetInt(c.key, c.stored);
        EXPECT_EQ(SaveData(store).*c.field, c.expected) << c.key << " = " << c.stored;
    }
}

TEST(SaveData, ThreeUnlockKeysAreSpelledUnlikeTheirFields) {
    // Each key is tried in both directions: the spelling suggested by the field must not unlock
    // anything, and saving must write the real key only. Correcting a key's spelling would lose
    // that unlock for existing saves.
    struct Case {
        const char* key;
        const char* fieldLikeKey;  // what the field name would suggest; must not count
        bool SaveData::*field;
    };
    for (const Case& c : std::vector<Case>{
             {"Unlocked Penetrauncher", "Unlocked Penetraucher", &SaveData::unlockedPenetraucher},
             {"Unlocked Stikus-Bombus", "Unlocked Stickus-Bombus",
              &SaveData::unlockedStickusBombus},
             {"Unlocked Mad Scientist Clothes", "Unlocked Rick", &SaveData::unlockedRick},
         }) {
        PreferenceStore wrong;
        wrong.SetInt(c.fieldLikeKey, 1);
        EXPECT_FALSE(SaveData(wrong).*c.field) << c.fieldLikeKey;

        PreferenceStore right;
        right.SetInt(c.key, 1);
        SaveData d(right);
        EXPECT_TRUE(d.*c.field) << c.key;

        PreferenceStore saved;
        d.Save(saved);
        // The fallback of -1 separates a missing key from a stored 0.
        EXPECT_EQ(saved.GetInt(c.key, -1), 1) << c.key;
        EXPECT_FALSE(saved.HasKey(c.fieldLikeKey)) << c.fieldLikeKey;
    }
}

TEST(SaveData, SaveThenConstructReproducesEveryField) {
    // Uses a record whose fields all differ from the defaults, so a field that Save or the
    // constructor skipped would come back as its default and break the equality. Its ranged values
    // lie inside their limits, so loading does not alter them.
    const SaveData original = test::DistinctRecord();
    PreferenceStore store;
    original.Save(store);
    EXPECT_EQ(SaveData(store), original);
    // Every field has a key of its own, and bools are stored as the ints 1 and 0.
    EXPECT_EQ(store.size(), Brawlmere::SaveDataFields().size());
    // Sounds is on by default and unlocks are off, so the flipped record stores 0 for the first
    // and 1 for the second.
    EXPECT_EQ(store.GetInt("Sounds", -1), 0);
    EXPECT_EQ(store.GetInt("Unlocked Kunaidur", -1), 1);
}

TEST(SaveData, SaveWritesASlowSpeedAsIsAndANullStringAsEmpty) {
    SaveData d = test::DistinctRecord();
    // Limits are applied on reading, not on writing: 0.1 goes into the store unchanged and becomes
    // 0.2 when loaded. The null language likewise returns as an empty string that is present, so
    // neither field survives the round trip unchanged.
    d.gameplaySpeed = 0.1f;
    d.chosenLanguage.reset();
    PreferenceStore store;
    d.Save(store);
    EXPECT_EQ(store.GetFloat("Gameplay Speed"), 0.1f);
    EXPECT_EQ(store.GetString("Language", "absent"), "");
    const SaveData back(store);
    EXPECT_EQ(back.gameplaySpeed, 0.2f);
    EXPECT_EQ(back.chosenLanguage, "");
}

TEST(SaveData, LoadUnlocksReadsTheUnlockFlagsAndNothingElse) {
    // Souls and Sounds are stored with values that differ from the record's, so reading either of
    // them by mistake would show up below.
    SaveData d{PreferenceStore()};
    d.souls = 12;
    PreferenceStore store;
    store.SetInt("Souls", 500);
    store.SetInt("Unlocked Space", 1);
    store.SetInt("Sounds", 0);
    d.LoadUnlocks(store);
    EXPECT_TRUE(d.unlockedSpace);
    EXPECT_EQ(d.souls, 12);
    EXPECT_TRUE(d.sounds);
}

TEST(SaveData, ZeroedRecordAndTheDeserializingHook) {
    // A zeroed record is not a fresh install: the speed is 0 instead of 1, the goal item is 0
    // instead of -1 and the language is null.
    SaveData d = SaveData::Zeroed();
    EXPECT_EQ(d.gameplaySpeed, 0.0f);
    EXPECT_EQ(d.savedGoalItemID, 0);
    EXPECT_FALSE(d.chosenLanguage.has_value());
    EXPECT_FALSE(d.opponentHasSoul);
    d.OnDeserializingMethod();
    EXPECT_TRUE(d.opponentHasSoul);
    // Undoing the one flag must give back a zeroed record, which proves that the hook touched no
    // other field.
    d.opponentHasSoul = false;
    EXPECT_EQ(d, SaveData::Zeroed());
}

TEST(SaveData, FieldTableFollowsTheDeclarationOrder) {
    // The byte form's member order is the table's order; it must be the declaration order.
    SaveData d = SaveData::Zeroed();
    // Turns a member pointer of whichever type into its address inside d. Addresses are comparable
    // only because they all come from this same record.
    const auto address = [&](const Brawlmere::SaveDataMember& member) {
        return std::visit([&](auto m) { return reinterpret_cast<uintptr_t>(&(d.*m)); }, member);
    };
    const auto fields = Brawlmere::SaveDataFields();
    // Stops the test before front() and back() are used on a table of the wrong size. Adding a
    // field means changing this count and placing its entry where the member is declared.
    ASSERT_EQ(fields.size(), 144u);
    EXPECT_EQ(fields.front().name, "souls");
    EXPECT_EQ(fields.back().name, "opponentHasSoul");
    // The comparison is strict, so an entry listed twice fails just like one out of order.
    for (size_t i = 1; i < fields.size(); ++i)
        EXPECT_LT(address(fields[i - 1].member), address(fields[i].member)) << fields[i].name;
}

}  // namespace
