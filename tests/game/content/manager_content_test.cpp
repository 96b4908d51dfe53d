/*
 * Builds the game's content catalogue from a preference store, registered templates and registered
 * art, then checks its prices, names, unlock states, pictures and random draws. A test first
 * changes the store, the remote settings or the registries, and then calls Wake, which hands back
 * a live catalogue with its lists filled. Later changes to those inputs show only after another
 * Initialize, which replaces the lists with new records. For that reason the tests read records
 * again through the catalogue after each rebuild instead of keeping references to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "content_fixture.hpp"
#include "game/content/content_rules.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_data_fields.hpp"
#include "game/state/save_record.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ManagerContent;
using Brawlmere::SaveDataBundle;

using CatalogueTest = test::ContentTest;

// One pair of remote price factors with the souls expected for three bases. The sum is base *
// multiplier + addition, so {1, 10} turns 40 into 50, 190 into 200 and 15 into 25.
struct PriceCase {
    int32_t multiplier;
    int32_t addition;
    int32_t kunaidur;   // base 40
    int32_t dunespoke;  // base 190
    int32_t vase;       // base 15, and never free
};

// The remote factors are applied while the records are built, so each case writes both factors
// first and then rebuilds. Nothing is clamped at zero: multiplier 0 with addition -5 gives a price
// of -5.
TEST_F(CatalogueTest, PricesScaleTheBaseInThirtyTwoBitsAndTheFreeRecordsStayFree) {
    // In the wrapping row INT32_MAX acts as 2^31 - 1. With an even base the 2^31 part vanishes
    // modulo 2^32, so 40 gives -40 + 1 = -39. With the odd base 15 one 2^31 remains, giving 2^31 -
    // 15 + 1, which is INT32_MAX - 13.
    const PriceCase cases[] = {
        {2, 0, 80, 380, 30},
        {1, 10, 50, 200, 25},
        {0, -5, -5, -5, -5},
        // Huge remote factors wrap around like 32-bit integers instead of overflowing.
        {INT32_MAX, 1, -39, -189, INT32_MAX - 13},
    };
    ManagerContent& content = Wake();
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x" << c.multiplier << " +" << c.addition);
        Brawlmere::RemoteSettings::Ensure(host).document.prices_multiplier = c.multiplier;
        Brawlmere::RemoteSettings::Ensure(host).document.prices_addition = c.addition;
        content.Initialize();
        EXPECT_EQ(content.items[2]->unlockName, "Kunaidur");
        EXPECT_EQ(content.items[2]->souls, c.kunaidur);
        EXPECT_EQ(content.skins[14]->unlockName, "Dunespoke Costume");
        EXPECT_EQ(content.skins[14]->souls, c.dunespoke);
        EXPECT_EQ(content.destructibles[0]->souls, c.vase);
        EXPECT_EQ(content.destructibles[1]->souls, c.vase);
        // These records skip the formula altogether. Were they merely given base 0, the addition
        // of 10 in the second case would make them cost 10.
        for (const int32_t free :
             {content.items[0]->souls, content.items[1]->souls, content.poses[0]->souls,
              content.skins[0]->souls, content.arenas[0]->souls, content.gems[0]->souls,
              content.materials[0]->souls})
            EXPECT_EQ(free, 0);
    }
}

// Names are picked from the saved language when the records are built. A language other than the
// two known ones, or none saved at all, yields empty strings and does not fall back to English.
TEST_F(CatalogueTest, DisplayNamesAreEnglishRussianOrNothing) {
    struct Case {
        std::optional<std::string> language;
        const char* weapon;
        const char* skin;
        const char* arena;
        const char* prop;
        const char* gem;
        const char* material;
    };
    const Case cases[] = {
        {"English", "Kunaidus", "Dunespoke", "Field", "Vase", "Fight Gem", "Metal"},
        {"Russian", "Кунайдус", "Дюнспоук", "Поле", "Ваза", "Камень битвы", "Металл"},
        {"German", "", "", "", "", "", ""},
        {std::nullopt, "", "", "", "", "", ""},
    };
    ManagerContent& content = Wake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.value_or("(none)"));
        // The language has to be in the save record before Initialize runs, since the name is
        // stored in each new record.
        Brawlmere::SaveRecord::Of(host).chosenLanguage = c.language;
        content.Initialize();
        EXPECT_EQ(content.items[2]->localizedName, c.weapon);
        EXPECT_EQ(content.skins[14]->localizedName, c.skin);
        EXPECT_EQ(content.arenas[0]->localizedName, c.arena);
        EXPECT_EQ(content.destructibles[0]->localizedName, c.prop);
        EXPECT_EQ(content.gems[1]->localizedName, c.gem);
        EXPECT_EQ(content.materials[1]->localizedName, c.material);
        // An empty optional compares unequal to both strings, so the case without a language also
        // goes on to the full count below.
        if (c.language == "English" || c.language == "Russian") continue;
        size_t named = 0;
        // The seven lists hold different record types, hence the generic lambda. It counts every
        // non-empty name, so a stray name at a position not sampled above is caught too.
        const auto count = [&named](const auto& list) {
            for (const auto& record : list) named += record->localizedName.empty() ? 0 : 1;
        };
        count(content.items);
        count(content.poses);
        count(content.skins);
        count(content.destructibles);
        count(content.arenas);
        count(content.gems);
        count(content.materials);
        EXPECT_EQ(named, 0u);
    }
}

// The flag is true with one locked record and also with none. The two-record cases cover a pair
// from which the second name may come from another list, as with the gem and the material, so
// locks are summed over the lists.
TEST_F(CatalogueTest, LastToUnlockMeansAtMostOneLockedRecord) {
    struct Case {
        std::initializer_list<std::string_view> locked;
        bool last;
    };
    const Case cases[] = {
        {{"Tesler"}, true},
        {{}, true},
        {{"Tesler", "Space"}, false},
        {{"Melee Gem", "Cotton"}, false},
    };
    for (const Case& c : cases) {
        // Clears the unlocks written for the previous case; otherwise the records that this case
        // wants locked would still be owned.
        store->DeleteAll();
        UnlockAllBut(c.locked);
        // The flag starts as the opposite of the expected answer, so the check passes only if
        // building the catalogue really writes it, for true as well as for false.
        ManagerContent& content = Wake([&](ManagerContent& m) { m.isLastToUnlock = !c.last; });
        EXPECT_EQ(content.isLastToUnlock, c.last) << c.locked.size() << " locked";
        // The old catalogue is removed, and a frame run, before the next case wakes its own, so
        // that two never live side by side on the host.
        host.Destroy(content.gameObject());
        host.Frame(0.0);
    }
    // With nothing owned, plenty is locked.
    store->DeleteAll();
    EXPECT_FALSE(Wake([](ManagerContent& m) { m.isLastToUnlock = true; }).isLastToUnlock);
}

// A record's unlock state is a snapshot taken at build time. Writing the store alone changes
// nothing visible; Initialize makes new records and leaves the old ones to whoever still holds
// them.
TEST_F(CatalogueTest, AnUnlockWrittenToTheStoreIsSeenAtTheNextBuildOnly) {
    ManagerContent& content = Wake();
    ASSERT_EQ(content.materials[1]->unlockName, "Metal");
    EXPECT_FALSE(content.materials[1]->isUnlocked);

    store->SetInt("Unlocked Metal", 1);
    const auto before = content.materials;  // a screen built from the old list
    EXPECT_FALSE(content.materials[1]->isUnlocked) << "records never change once built";
    content.Initialize();
    EXPECT_TRUE(content.materials[1]->isUnlocked);
    EXPECT_TRUE(Brawlmere::SaveRecord::Of(host).unlockedMetal);
    EXPECT_FALSE(before[1]->isUnlocked) << "the old list keeps its old records";
    // The rebuilt list must hold a different object. Updating the old record in place would change
    // it under a screen that still shows it.
    EXPECT_NE(before[1], content.materials[1]);
}

TEST_F(CatalogueTest, EveryListIsBuiltWholeInTableOrderWithUniqueIds) {
    ManagerContent& content = Wake();
    EXPECT_EQ(content.items.size(), 53u);
    EXPECT_EQ(content.poses.size(), 8u);
    EXPECT_EQ(content.skins.size(), 20u);
    EXPECT_EQ(content.destructibles.size(), 2u);
    EXPECT_EQ(content.arenas.size(), 6u);
    EXPECT_EQ(content.gems.size(), 2u);
    EXPECT_EQ(content.materials.size(), 9u);

    // Ids share one space across the six lists collected here, so a weapon and a gem may not have
    // the same one. Destructibles are not part of it.
    std::map<int32_t, std::string> ids;
    const auto collect = [&ids](const auto& list) {
        for (const auto& record : list) {
            // When the id is already taken, emplace inserts nothing and returns the existing
            // entry, so the message can name both owners.
            const auto [at, fresh] = ids.emplace(record->id, record->unlockName);
            EXPECT_TRUE(fresh) << "id " << record->id << " of " << record->unlockName << " is also "
                               << at->second;
        }
    };
    collect(content.items);
    collect(content.poses);
    collect(content.skins);
    collect(content.arenas);
    collect(content.gems);
    collect(content.materials);
    EXPECT_EQ(ids.size(), 53u + 8 + 20 + 6 + 2 + 9);

    // A list position must not be used as an id: position 8 holds id 23.
    EXPECT_EQ(content.items[8]->id, 23) << "positions and ids differ";
    EXPECT_EQ(content.items[8]->unlockName, "Axe");
    for (size_t p = 0; p < content.gems.size(); ++p)
        EXPECT_EQ(content.gems[p]->code, static_cast<int32_t>(p));
    for (size_t p = 0; p < content.materials.size(); ++p)
        EXPECT_EQ(content.materials[p]->code, static_cast<int32_t>(p));
    // Arena build indices follow the list from 4 upwards, so the six arenas take 4 to 9.
    for (size_t p = 0; p < content.arenas.size(); ++p)
        EXPECT_EQ(content.arenas[p]->buildIndex, static_cast<int32_t>(p) + 4);
    // Pose numbers start at 1 while positions start at 0, so the eight poses are numbered 1 to 8.
    for (size_t p = 0; p < content.poses.size(); ++p)
        EXPECT_EQ(content.poses[p]->pose, static_cast<int32_t>(p) + 1);
}

TEST_F(CatalogueTest, EveryUnlockFlagIsReadFromTheKeyOfItsRecordsName) {
    // The save-data record and the catalogue name each flag apart; the two must agree.
    std::vector<std::pair<Brawlmere::UnlockFlag, std::string_view>> keys;
    // Keeps only the boolean fields that are read by the unlock rule; other booleans, such as
    // plain settings, have no catalogue record to match.
    for (const auto& field : Brawlmere::SaveDataFields())
        if (const auto* flag = std::get_if<bool Brawlmere::SaveData::*>(&field.member);
            flag && field.rule == Brawlmere::ReadRule::Unlock)
            keys.emplace_back(*flag, field.key);
    size_t checked = 0;
    const auto check = [&](Brawlmere::UnlockFlag flag, std::string_view name) {
        // A record without a flag has no key to compare and is left out of the count.
        if (!flag) return;
        ++checked;
        const auto it = std::find_if(keys.begin(), keys.end(),
                                     [flag](const auto& k) { return k.first == flag; });
        // The assertion returns from the lambda only, so one bad record does not stop the
        // remaining ones from being checked.
        ASSERT_NE(it, keys.end()) << name;
        EXPECT_EQ(it->second, "Unlocked " + std::string(name));
    };
    for (const auto& r : Brawlmere::WeaponTable()) check(r.unlocked, r.unlockName);
    for (const auto& r : Brawlmere::PoseTable()) check(r.unlocked, r.unlockName);
    for (const auto& r : Brawlmere::SkinTable()) check(r.unlocked, r.unlockName);
    for (const auto& r : Brawlmere::ArenaTable()) check(r.unlocked, r.unlockName);
    for (const auto& r : Brawlmere::GemTable()) check(r.unlocked, r.unlockName);
    for (const auto& r : Brawlmere::MaterialTable()) check(r.unlocked, r.unlockName);
    // A key that no record claims would make this list longer than the count of checked flags.
    EXPECT_EQ(checked, keys.size()) << "every unlock flag of the record belongs to one record";
}

TEST_F(CatalogueTest, RecordsCarryTheirFlagsTemplatesAndPictures) {
    ManagerContent& content = Wake();
    const auto& nothing = *content.items[0];
    EXPECT_EQ(nothing.unlockName, "Nothing");
    EXPECT_FALSE(nothing.prefab);
    EXPECT_FALSE(nothing.sprite);
    EXPECT_TRUE(nothing.isUnlocked);
    EXPECT_TRUE(content.items[1]->isUnlocked);
    EXPECT_FALSE(content.items[2]->isUnlocked);

    const auto& rattatacker = *content.items[4];
    EXPECT_TRUE(rattatacker.isTwoHanded && rattatacker.isAutomatic && !rattatacker.isMelee);
    const auto& katana = *content.items[20];
    EXPECT_TRUE(katana.isMelee && !katana.isTwoHanded && !katana.isAutomatic);
    ASSERT_TRUE(katana.prefab);
    EXPECT_EQ(katana.prefab->name(), "Katana");
    // The first weapon has no template or picture, so both arrays are one shorter at the front:
    // weapon 20 uses entry 19.
    EXPECT_EQ(katana.prefab, content.itemsPrefabs[19]);
    EXPECT_EQ(katana.sprite, content.itemsSprites[19]);

    const auto& digidon = *content.skins[1];
    // Part sheets are indexed like the skins, but previews are shifted by one because skin 0
    // borrows the plain pose picture. Skin 1 thus pairs sheet 1 with preview 0.
    EXPECT_EQ(digidon.sprites, content.skinsSprites[1].skin);
    ASSERT_EQ(digidon.sprites.size(), 19u);
    EXPECT_EQ(digidon.sprites[0]->name, "Back Foot");
    EXPECT_EQ(digidon.sprites[18]->name, "Spine");
    // Parts that the costume does not cover stay null instead of pointing at some other sprite.
    EXPECT_FALSE(digidon.neck || digidon.backHead || digidon.face || digidon.backForearm ||
                 digidon.frontForearm);
    ASSERT_TRUE(digidon.chest);
    EXPECT_EQ(digidon.chest, digidon.sprites[7]);
    EXPECT_EQ(digidon.frontHead->name, "Front Head");
    EXPECT_EQ(digidon.preview, content.skinsPreviews[0]);
    EXPECT_EQ(content.skins[0]->preview, content.posesSprites[0])
        << "no costume shows the plain pose";

    const auto& bandana = *content.skins[19];
    EXPECT_TRUE(bandana.backHead && bandana.frontHead);
    EXPECT_FALSE(bandana.face || bandana.chest || bandana.hips || bandana.backFoot ||
                 bandana.frontHand);
    for (const auto& skin : content.skins)
        EXPECT_FALSE(skin->backItemMount || skin->frontItemMount);

    for (const auto& arena : content.arenas)
        EXPECT_EQ(arena->destructible, content.destructibles[0]);
    EXPECT_TRUE(content.destructibles[1]->isUnlocked);
    EXPECT_EQ(content.destructibles[1]->prefab->name(), "Box");
    EXPECT_EQ(content.gems[1]->prefab, content.gemsPrefabs[1]);
}

// Building a list stops at the first record whose asset is missing, so every record behind it is
// dropped too. Kunaidur is at position 2, which leaves two weapons; the cowboy is at 18, so the
// bandana at 19 is lost with it.
TEST_F(CatalogueTest, AMissingTemplateOrPictureEndsItsListWithOneLineNamingIt) {
    // Assets are taken away before Wake, since the lists are filled there.
    templates.Unregister("Kunaidur");
    art.Unregister("Skin/Cowboy/Face");
    art.Unregister("Arena/Desert");
    test::LogCapture log;
    ManagerContent& content = Wake();
    EXPECT_EQ(content.items.size(), 2u) << "Nothing and Pulalker are built";
    EXPECT_EQ(content.skins.size(), 18u);
    EXPECT_EQ(content.arenas.size(), 2u);
    EXPECT_EQ(content.materials.size(), 9u) << "the other lists are whole";
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 3u);
    std::string text;
    for (const auto& line : log.lines) text += line.text + "\n";
    EXPECT_NE(text.find("\"Kunaidur\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Skin/Cowboy/Face\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Arena/Desert\""), std::string::npos) << text;
}

TEST_F(CatalogueTest, ShuffleListIsAUniformPermutationThatLeavesItsInputAlone) {
    const std::vector<int> input{0, 1, 2};
    std::map<std::vector<int>, int> seen;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const std::vector<int> shuffled = ManagerContent::ShuffleList(input, host.random);
        ++seen[shuffled];
    }
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(seen.size(), 6u) << "every order appears";
    for (const auto& [order, times] : seen) {
        EXPECT_EQ(std::multiset<int>(order.begin(), order.end()), std::multiset<int>({0, 1, 2}));
        // Each of the six orders is expected 1000 times. The standard deviation is about 29, so a
        // margin of 150 is roughly five of them.
        EXPECT_NEAR(times, kDraws / 6, 150);
    }
    EXPECT_TRUE(ManagerContent::ShuffleList(std::vector<int>{}, host.random).empty());
}

// The first arena is owned without any key, so two stored unlocks give three candidates, with
// build indices 4, 6 and 9. Locked arenas must not be drawn.
TEST_F(CatalogueTest, RandomUnlockedArenaIsUniformOverTheOwnedOnes) {
    store->SetInt("Unlocked Desert", 1);
    store->SetInt("Unlocked Space", 1);
    ManagerContent& content = Wake();
    std::map<int32_t, int> seen;
    for (int i = 0; i < 900; ++i) ++seen[content.GetRandomUnlockedArena()->buildIndex];
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [index, times] : seen) {
        EXPECT_TRUE(index == 4 || index == 6 || index == 9) << index;
        EXPECT_NEAR(times, 300, 75);
    }
}

// The first arena needs this picture, so the whole list ends up empty. A draw that repeats until
// it hits an unlocked arena would never finish here; callers get null and have to check for it.
TEST_F(CatalogueTest, NoArenaPicturesMeansNoArenaRatherThanAnEndlessDraw) {
    art.Unregister("Arena/Forest");
    test::LogCapture log;
    ManagerContent& content = Wake();
    EXPECT_TRUE(content.arenas.empty());
    EXPECT_EQ(content.GetRandomUnlockedArena(), nullptr);
    EXPECT_FALSE(content.arenas.Find(0));
}

TEST_F(CatalogueTest, TheHostFindsTheLiveCatalogue) {
    ManagerContent& content = Wake();
    EXPECT_EQ(host.Locate<ManagerContent>(), &content);
    host.Destroy(content.gameObject());
    // The lookup is made after a frame has passed since Destroy, so the removal has been carried
    // out by then.
    host.Frame(0.0);
    EXPECT_EQ(host.Locate<ManagerContent>(), nullptr);
}

}  // namespace
