/*
 * Builds fighters inside a running game and checks what they wear and carry. The Builder tests
 * wait for an arena, switch the demo off, write choices into the saved data and settings, then
 * call BuildCharacter and compare the fighter's built record with those choices. The BuilderRun
 * tests let the game build its own fighters and read the trace file after quitting. Choices have
 * to be saved before the build, as the builder reads them at that moment.
 */
#include "game/characters/character_builder.hpp"

#include <gtest/gtest.h>

#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/settings/manager_settings.hpp"
#include "support/game_session.hpp"
#include "support/log_capture.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerData;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::ManagerSettings;
using nlohmann::json;

// Polled by RunUntil from the first frames on, so a missing scene manager counts as not there yet.
// A scene still loading does not count either, even if its index is already that of an arena.
bool InArena(test::GameSession& session) {
    auto* s = session.host().Locate<Brawlmere::ManagerScene>();
    return s && !s->isLoading && s->currentSceneIndex >= Brawlmere::BuildIndex::kFirstArena;
}

// The whole game in its first demo arena, out of the demo so fighters are built as in play.
struct Builder : ::testing::Test {
    test::GameSession session;
    void SetUp() override {
        // Stored before Start() so that the session begins with the preference already in place.
        session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        ASSERT_TRUE(session.Start(5));
        ASSERT_TRUE(session.RunUntil([&] { return InArena(session); }));
        // Cleared only once the arena is up, so the arena itself still starts as a demo and only
        // the fighters built by the tests count as play.
        gameplay().isDemo = false;
        gameplay().isTutorial = false;
    }
    ManagerGameplay& gameplay() { return *session.host().Locate<Brawlmere::ManagerGameplay>(); }
    // Builds one more fighter at the origin. The tests read its built record, which holds what the
    // builder settled on after clamping and random picks, as opposed to what was saved.
    Character& Build(bool isPlayer) {
        Character* c = gameplay().BuildCharacter(isPlayer, {0.0f, 0.0f});
        EXPECT_NE(c, nullptr);
        EXPECT_TRUE(c->built.has_value());
        return *c;
    }
};

// Each case gives the saved pose, skin and material, then what should be worn. Pose and material
// are clamped at both ends, skin only at the top, because a negative skin has a meaning of its
// own.
TEST_F(Builder, SelectedChoicesOutsideTheCatalogueDressWithTheNearestRecordAndStaySaved) {
    auto* content = session.host().Locate<Brawlmere::ManagerContent>();
    const int lastPose = static_cast<int>(content->poses.size()) - 1;
    const int lastSkin = static_cast<int>(content->skins.size()) - 1;
    struct Case {
        int pose, skin, material;
        int wornPose, wornSkin, wornMaterial;
    };
    const Case cases[] = {
        {99, 500, 42, lastPose, lastSkin, Character::kMaterialCount - 1},
        {-7, -3, -1, 0, -1, 0},  // a negative skin: dressed part by part
        {2, 4, 5, 2, 4, 5},
    };
    // Position 0 is no weapon, so the hands and holster stay empty and add no warnings to the
    // count below.
    ManagerData::Of(session.host()).selectedBackItemIndex(0);
    ManagerData::Of(session.host()).selectedFrontItemIndex(0);
    ManagerData::Of(session.host()).selectedMeleeItemIndex(0);
    for (const Case& k : cases) {
        ManagerData::Of(session.host()).selectedPoseIndex(k.pose);
        ManagerData::Of(session.host()).selectedSkinIndex(k.skin);
        ManagerData::Of(session.host()).chosenBodyMaterial(k.material);
        // A fresh capture for each case, opened just before the build, so that earlier warnings
        // are not counted again.
        test::LogCapture log;
        const Character& c = Build(true);
        EXPECT_EQ(c.built->pose, k.wornPose) << k.pose;
        EXPECT_EQ(c.built->skin, k.wornSkin) << k.skin;
        EXPECT_EQ(c.built->material, k.wornMaterial) << k.material;
        EXPECT_EQ(static_cast<int>(c.material), k.wornMaterial);
        // The applied pose is the number held in the pose record, which need not equal the
        // record's position in the list.
        EXPECT_EQ(c.appliedPose, content->poses[static_cast<size_t>(k.wornPose)]->pose);
        ASSERT_NE(c.animator, nullptr);
        EXPECT_EQ(c.animator->GetInteger("Pose"), c.appliedPose) << "the animator knows the pose";
        // Adds up the choices that had to be changed. The first case changes all three and expects
        // 3 warnings; the second expects 2, since its skin of -3 is allowed; the third expects
        // none.
        const size_t wrong = (k.pose != k.wornPose) + (k.skin >= 0 && k.skin != k.wornSkin) +
                             (k.material != k.wornMaterial);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), wrong) << "one line per bad choice";
        // The clamping applies to the fighter alone. Writing the clamped value back would lose the
        // player's choice.
        EXPECT_EQ(ManagerData::Of(session.host()).selectedPoseIndex(), k.pose)
            << "the saved choice stays";
        EXPECT_EQ(ManagerData::Of(session.host()).selectedSkinIndex(), k.skin);
        EXPECT_EQ(ManagerData::Of(session.host()).chosenBodyMaterial(), k.material);
    }
}

// The player has to be built first: its random pose and skin are kept in the gameplay manager, and
// the copycat takes them from there. The material is not random, so both wear the saved 6.
TEST_F(Builder, CopycatCarriesTheRandomPlayersPoseSkinAndMaterial) {
    ManagerSettings::Of(session.host()).playerAppearsWithRandomUnlockedEquipment(true);
    ManagerSettings::Of(session.host()).opponentSetting(2);
    ManagerData::Of(session.host()).chosenBodyMaterial(6);
    const Character& player = Build(true);
    const Character& copycat = Build(false);
    ASSERT_NE(gameplay().playerRandomPose, nullptr);
    ASSERT_NE(gameplay().playerRandomSkin, nullptr);
    EXPECT_EQ(copycat.built->pose, player.built->pose);
    EXPECT_EQ(copycat.built->skin, player.built->skin);
    EXPECT_EQ(copycat.built->material, 6);
    EXPECT_EQ(player.built->material, 6);
    EXPECT_EQ(copycat.gameObject().name(), "Computer");
    EXPECT_FALSE(copycat.isPlayer);
    EXPECT_TRUE(player.isPlayer);
}

TEST_F(Builder, CustomOpponentWearsItsOwnChoicesAndHolstersNothingWithoutMelee) {
    ManagerSettings::Of(session.host()).opponentSetting(1);
    ManagerSettings::Of(session.host()).opponentAppearsWithRandomClothesParts(false);
    ManagerData::Of(session.host()).selectedOpponentPoseIndex(4);
    ManagerData::Of(session.host()).selectedOpponentSkinIndex(3);
    ManagerData::Of(session.host()).selectedOpponentMaterialIndex(2);
    ManagerData::Of(session.host()).selectedOpponentMeleeItemIndex(0);
    // Both modes are tried because the outcome must be the same: with melee position 0, nothing
    // hangs at the melee spawn and the holster name stays empty.
    for (int mode : {1, 3}) {
        gameplay().gameMode = mode;
        const Character& c = Build(false);
        EXPECT_EQ(c.built->pose, 4);
        EXPECT_EQ(c.built->skin, 3);
        EXPECT_EQ(c.built->material, 2);
        EXPECT_EQ(c.meleeSpawn->childCount(), 0u);
        EXPECT_TRUE(c.built->holsterItem.empty());
    }
}

TEST_F(Builder, PartByPartClothingAndRandomClothesPartsReportNoWholeSkin) {
    for (int saved : {-1, -2, -100}) {
        ManagerData::Of(session.host()).selectedSkinIndex(saved);
        EXPECT_EQ(Build(true).built->skin, -1) << "any negative skin dresses part by part";
    }
    // The opponent's random parts must report -1 as well, since no single skin record describes a
    // mixed outfit.
    ManagerSettings::Of(session.host()).opponentSetting(3);
    ManagerSettings::Of(session.host()).opponentAppearsWithRandomClothesParts(true);
    EXPECT_EQ(Build(false).built->skin, -1);
}

TEST_F(Builder, SavedWeaponsOutsideTheListGiveNothingAndSaySo) {
    // A hand-edited preference file: positions past the weapons list and below it.
    ManagerData::Of(session.host()).selectedBackItemIndex(1000);
    ManagerData::Of(session.host()).selectedFrontItemIndex(-3);
    gameplay().gameMode = 3;
    test::LogCapture log;
    const Character& c = Build(true);
    EXPECT_FALSE(c.backArm->hasItem());
    EXPECT_FALSE(c.frontArm->hasItem());
    EXPECT_TRUE(c.built->backItem.empty());
    // One warning for each hand: 1000 is past the end of the list and -3 is below it. Unlike a
    // pose, a weapon is not clamped to the nearest record; the hand stays empty.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(ManagerData::Of(session.host()).selectedBackItemIndex(), 1000)
        << "the saved choice stays";
}

// The saved numbers are positions in the weapon list, so reordering that list changes the names
// expected here.
TEST_F(Builder, SavedWeaponsArmTheFighter) {
    ManagerData::Of(session.host()).selectedBackItemIndex(1);
    ManagerData::Of(session.host()).selectedFrontItemIndex(7);
    gameplay().gameMode = 3;
    const Character& c = Build(true);
    ASSERT_TRUE(c.backArm->hasItem());
    EXPECT_EQ(c.built->backItem, "Pulalker");
    EXPECT_EQ(c.built->frontItem, "Snowball");
}

TEST(BuilderRun, ADemoArenaStartsWithTwoFightersOnTheFloorAndTracesBoth) {
    test::TempDirectory out;
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    // Set before Start() so that the trace also holds the building of the first fighters.
    session.TraceTo(out / "run.jsonl");
    ASSERT_TRUE(session.Start(11));
    ASSERT_TRUE(session.RunUntil([&] { return InArena(session); }));
    auto& gameplay = *session.host().Locate<Brawlmere::ManagerGameplay>();
    ASSERT_TRUE(gameplay.leftCharacter);
    ASSERT_TRUE(gameplay.rightCharacter);
    EXPECT_EQ(session.host().FindObjectsOfType<Character>().size(), 2u);
    const float floor = session.host()
                            .Locate<Brawlmere::ScreenBoundaries>()
                            ->solidSurface->transform()
                            .position()
                            .y;
    const engine::Vec2 left = gameplay.leftCharacter->transform().position();
    const engine::Vec2 right = gameplay.rightCharacter->transform().position();
    EXPECT_LE(left.x, -1.0f);
    EXPECT_GE(left.x, -2.0f);
    // The fighters stand mirrored about x = 0, so a left fighter at -1.5 puts the right one at
    // 1.5.
    EXPECT_FLOAT_EQ(right.x, -left.x);
    EXPECT_FLOAT_EQ(left.y, floor);
    EXPECT_FLOAT_EQ(right.y, floor);
    EXPECT_FALSE(gameplay.leftCharacter->isPlayer) << "the demo fights two computers";
    session.Frames(2);
    // Events about a fighter name it by its side.
    Brawlmere::Limb* shin = nullptr;
    // Looks for a limb that is not vital, so that losing it produces events about the right
    // fighter without striking a vital part.
    for (Brawlmere::Limb* limb : gameplay.rightCharacter->activeLimbs)
        if (limb->gameObject().name() == "Front Shin" && !limb->isVital) shin = limb;
    ASSERT_NE(shin, nullptr);
    shin->Damage({1000.0f});
    // The trace is read only after the session has quit, when nothing more will be written to it.
    ASSERT_EQ(session.Quit(), 0);

    std::vector<json> built;
    std::vector<std::string> aboutRight;
    for (const json& line : test::ReadTraceLines(out / "run.jsonl")) {
        if (line.at("event") == "character_built") built.push_back(line);
        // Not every event concerns a fighter, so the field is tested before it is read.
        if (line.contains("character") && line["character"] == "right")
            aboutRight.push_back(line.at("event"));
    }
    ASSERT_FALSE(aboutRight.empty());
    // The building must come before any other event about that fighter, or a reader of the trace
    // would meet a fighter not yet introduced.
    EXPECT_EQ(aboutRight.front(), "character_built");
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]["character"], "left");
    EXPECT_EQ(built[1]["character"], "right");
    for (const json& line : built) {
        EXPECT_EQ(line["name"], "Computer");
        EXPECT_EQ(line["player"], false);
        EXPECT_FALSE(line["gem_limb"].get<std::string>().empty());
        // Demo fighters carry weapons of the list (or nothing in a hand).
        for (const json& item : line["items"]) {
            // An empty hand is written as null; anything else must be the name of a weapon in the
            // table.
            if (!item.is_null()) {
                EXPECT_NE(Brawlmere::WeaponRowOf(item.get<std::string>()), nullptr) << item;
            }
        }
    }
}

TEST(BuilderRun, TheCustomizationArenaDressesThePlayerAtItsSpawnPoint) {
    test::TempDirectory out;
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    session.TraceTo(out / "run.jsonl");
    ASSERT_TRUE(session.Start(3));
    ASSERT_TRUE(session.RunUntil([&] { return InArena(session); }));
    // Saved before the arena loads, because its fighter is dressed while the arena starts.
    ManagerData::Of(session.host()).selectedPoseIndex(5);
    session.host().Locate<Brawlmere::ManagerGameplay>()->LoadCustomizationArena();
    // Waits for this exact scene. The session is already in an arena, so InArena() could be true
    // before the change has happened.
    ASSERT_TRUE(session.RunUntil([&] {
        auto* s = session.host().Locate<Brawlmere::ManagerScene>();
        return s && !s->isLoading &&
               s->currentSceneIndex == Brawlmere::BuildIndex::kCustomizationArena;
    }));
    session.Frames(2);
    const auto fighters = session.host().FindObjectsOfType<Character>();
    // The two demo fighters must have gone with their arena, leaving only the one being dressed.
    ASSERT_EQ(fighters.size(), 1u);
    const Character& dummy = *fighters[0];
    EXPECT_TRUE(dummy.isPlayer);
    EXPECT_TRUE(dummy.isCustomizeable);
    EXPECT_EQ(dummy.transform().position(),
              session.host().Find("Spawn Point")->transform().position());
    EXPECT_FALSE(session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter)
        << "not one of a fight's fighters";
    ASSERT_EQ(session.Quit(), 0);

    // The trace also holds the demo fighters built earlier, so each match replaces the one before
    // and the last is the customization fighter.
    json last;
    for (const json& line : test::ReadTraceLines(out / "run.jsonl"))
        if (line.at("event") == "character_built") last = line;
    // It is traced as the left fighter even though the gameplay manager's leftCharacter is empty.
    EXPECT_EQ(last["character"], "left");
    EXPECT_EQ(last["player"], true);
    EXPECT_EQ(last["pose"], 5);
}

}  // namespace
