#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/ui_customization.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/scenes/screen_widgets.hpp"
#include "support/game_session.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::ManagerContent;
using Brawlmere::ManagerData;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using nlohmann::json;

// The whole game: goals, unlocks and choices across screens and restarts.
class ProgressionTest : public ::testing::Test {
protected:
    void Begin(const std::function<void(engine::PreferenceStore&)>& fill = {}) {
        session.Prefill([&](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
            if (fill) fill(s);
        });
        StartAgain();
    }
    void StartAgain() {
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil([] {
            return ManagerContent::instance && ManagerScene::instance &&
                   ManagerScene::instance->currentSceneIndex >= 4 &&
                   !ManagerScene::instance->isLoading;
        }));
    }
    // Waits for a scene to be loaded and its first frames run.
    void Reach(int index) {
        ASSERT_TRUE(session.RunUntil([index] {
            auto* s = ManagerScene::instance;
            return s && !s->isLoading && s->currentSceneIndex == index;
        }));
        session.Frames(3);
    }
    void Reach(bool (*arena)(int)) {
        ASSERT_TRUE(session.RunUntil([arena] {
            auto* s = ManagerScene::instance;
            return s && !s->isLoading && arena(s->currentSceneIndex);
        }));
        session.Frames(3);
    }
    // Taps the active button of that name.
    bool Tap(const std::string& name) {
        engine::GameObject* o = session.host().Find(name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return false;
        button->onClick.Raise();
        session.Frames(1);
        return true;
    }
    std::string CaptionOf(const std::string& name) {
        engine::GameObject* o = session.host().Find(name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        engine::Text* caption = button ? Brawlmere::ui::CaptionOf(*button) : nullptr;
        return caption ? caption->text : "(none)";
    }

    test::GameSession session;
};

bool IsArena(int index) {
    return index >= 4;
}

TEST_F(ProgressionTest, AnUnlockFromTheFightAndTheNextGoalAreThereAfterARestart) {
    test::TempDirectory out;
    session.TraceTo(out / "first.jsonl");
    Begin();
    const int goal = ManagerData::goalItemID();
    const int price = ManagerContent::goalSoulsRequired;
    const std::string goalName = ManagerContent::goalNameToShow;
    ASSERT_GE(goal, 0);
    ManagerData::souls(price + 5);
    ASSERT_TRUE(Tap("Play"));
    Reach(&IsArena);
    ASSERT_TRUE(Tap("Unlock")) << "the control shows once the souls reach the price";
    ASSERT_FALSE(Tap("Unlock")) << "and hides once they fall short again";
    const int next = ManagerData::goalItemID();
    EXPECT_NE(next, goal);
    EXPECT_EQ(ManagerData::souls(), 5);
    ASSERT_EQ(session.Quit(), 0);

    std::vector<json> goals, unlocks;
    for (const json& line : test::ReadTraceLines(out / "first.jsonl")) {
        if (line["event"] == "goal") goals.push_back(line);
        if (line["event"] == "unlocked") unlocks.push_back(line);
    }
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["souls"], 5);
    ASSERT_GE(goals.size(), 2u);
    EXPECT_EQ(goals.front()["price"], price);
    EXPECT_NE(goals.back()["record"], unlocks[0]["record"]) << "the next goal is another record";

    session.TraceTo(out / "second.jsonl");
    StartAgain();
    EXPECT_EQ(ManagerData::goalItemID(), next) << "the goal survives the restart";
    EXPECT_EQ(ManagerData::souls(), 5);
    EXPECT_EQ(session.store().GetInt("Unlocked " + unlocks[0]["record"].get<std::string>()), 1);
    bool unlocked = false;
    const auto owned = [&](const auto& list) {
        for (const auto& r : list)
            if (r->id == goal) unlocked = r->isUnlocked;
    };
    owned(ManagerContent::instance->items);
    owned(ManagerContent::instance->poses);
    owned(ManagerContent::instance->skins);
    owned(ManagerContent::instance->arenas);
    owned(ManagerContent::instance->gems);
    owned(ManagerContent::instance->materials);
    EXPECT_TRUE(unlocked) << goalName;
    ASSERT_EQ(session.Quit(), 0);
    int restored = 0;
    for (const json& line : test::ReadTraceLines(out / "second.jsonl"))
        if (line["event"] == "goal") ++restored;
    EXPECT_EQ(restored, 1) << "restored at start, and traced so";
}

TEST_F(ProgressionTest, ACustomizationChoiceIsInTheRecordAndDressesTheNextFight) {
    Begin([](engine::PreferenceStore& s) {
        s.SetInt("Unlocked Crazy", 1);
        s.SetInt("Unlocked Metal", 1);
    });
    ASSERT_TRUE(Tap("Customize"));
    Reach(3);
    ASSERT_NE(Brawlmere::UICustomization::instance, nullptr);
    ASSERT_TRUE(Tap("Poses Tab"));
    ASSERT_TRUE(Tap("Crazy"));
    ASSERT_TRUE(Tap("Materials Tab"));
    ASSERT_TRUE(Tap("Metal"));
    EXPECT_EQ(ManagerData::selectedPoseIndex(), 5);
    EXPECT_EQ(ManagerData::chosenBodyMaterial(), 1);
    auto* dummy = session.host().FindObjectOfType<Brawlmere::Character>();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->appliedPose, 6) << "shown on the dummy at once";
    EXPECT_EQ(dummy->material, Brawlmere::Character::Materials::Metal);

    ASSERT_TRUE(Tap("Apply"));
    Reach(&IsArena);
    Brawlmere::Character* player = ManagerGameplay::instance->leftCharacter.get();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->built.has_value());
    EXPECT_EQ(player->built->pose, 5);
    EXPECT_EQ(player->built->material, 1);
    EXPECT_EQ(player->material, Brawlmere::Character::Materials::Metal);
}

TEST_F(ProgressionTest, TheMenuFollowsTheLanguageAtOnce) {
    Begin();
    EXPECT_EQ(CaptionOf("Play"), "Play");
    EXPECT_EQ(CaptionOf("Sandbox"), "Sandbox");
    Brawlmere::SaveDataBundle::SaveData().chosenLanguage = "Russian";
    session.Frames(1);
    EXPECT_EQ(CaptionOf("Play"), "Играть");
    EXPECT_EQ(CaptionOf("Quit"), "Выйти");
    engine::GameObject* arena = session.host().Find("Arena Name");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->GetComponent<engine::Text>()->text, "Случайная");
    session.Frames(1);
    engine::GameObject* goal = session.host().Find("Goal Line");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GetComponent<engine::Text>()->text.rfind("Следующее открытие за ", 0), 0u)
        << goal->GetComponent<engine::Text>()->text;
    EXPECT_EQ(goal->GetComponent<engine::Text>()->text, ManagerContent::GoalLine());
    EXPECT_EQ(ManagerContent::goalGroupToShow.empty(), false);
}

}  // namespace
