/*
 * Runs the game inside the test process, taps its buttons by name, and checks the result in the
 * live managers, the stored preferences and the trace. The tests share one path: settings, trace
 * file and autoplay are set up first, Begin fills the preferences and starts the game, then Tap
 * and Reach move it from screen to screen. Quit followed by StartAgain on the same session is a
 * restart, which is how the tests tell saved progress from what was held in memory. Objects of a
 * scene are looked up after Reach has seen that scene loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/url_opener.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/character.hpp"
#include "game/characters/gem_charge.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/screens/main_menu.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_customization.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/local_http_server.hpp"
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
    // The two common keys are written before the caller's fill runs, so a test can add keys or
    // overwrite these. All of it happens before the start, so the game reads the values as if an
    // earlier run had saved them.
    void Begin(const std::function<void(engine::PreferenceStore&)>& fill = {}) {
        session.Prefill([&](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
            if (fill) fill(s);
        });
        StartAgain();
    }
    // Starts without filling any preferences, so after a Quit the game comes up on what the
    // previous run stored. The wait ends once both managers exist and a scene of index 4 or higher
    // has finished loading; the null checks come first because the managers are looked up afresh
    // on each try.
    void StartAgain() {
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil([&] {
            return session.host().Locate<ManagerContent>() &&
                   session.host().Locate<Brawlmere::ManagerScene>() &&
                   session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4 &&
                   !session.host().Locate<Brawlmere::ManagerScene>()->isLoading;
        }));
    }
    // Waits for a scene to be loaded and its first frames run.
    void Reach(int index) {
        // The index alone is not enough: a scene still marked as loading does not count as
        // reached.
        ASSERT_TRUE(session.RunUntil([&, index] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            return s && !s->isLoading && s->currentSceneIndex == index;
        }));
        session.Frames(3);
    }
    // For moves whose target arena is not fixed: any index the predicate accepts will do,
    // whichever arena it is.
    void Reach(bool (*arena)(int)) {
        ASSERT_TRUE(session.RunUntil([&, arena] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            return s && !s->isLoading && arena(s->currentSceneIndex);
        }));
        session.Frames(3);
    }
    // Taps the active button of that name.
    bool Tap(const std::string& name) {
        // Raises the button's click event directly, with no pointer input, then runs one frame so
        // the game can react. A missing object, one without a button, and a button that is not
        // interactable all give false and raise nothing, so a test can also assert false to show
        // that a control is out of reach.
        engine::GameObject* o = session.host().Find(name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return false;
        button->onClick.Raise();
        session.Frames(1);
        return true;
    }
    // A missing object, button or caption gives "(none)", so a comparison fails with readable text
    // instead of dereferencing null.
    std::string CaptionOf(const std::string& name) {
        engine::GameObject* o = session.host().Find(name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        engine::Text* caption = button ? Brawlmere::ui::CaptionOf(*button) : nullptr;
        return caption ? caption->text : "(none)";
    }

    // The catalogue record of that id, in any of the goal lists, is unlocked.
    bool Owns(int id) {
        // An id found in none of the six lists counts as locked. If an id occurred more than once,
        // the last match would decide.
        bool unlocked = false;
        const auto look = [&](const auto& list) {
            for (const auto& r : list)
                if (r->id == id) unlocked = r->isUnlocked;
        };
        const ManagerContent& c = *session.host().Locate<ManagerContent>();
        look(c.items);
        look(c.poses);
        look(c.skins);
        look(c.arenas);
        look(c.gems);
        look(c.materials);
        return unlocked;
    }

    // Googletest builds a new fixture for each test, so nothing carries over between tests, while
    // within one test the session and its store outlive Quit.
    test::GameSession session;
};

// The customization screen is scene 3 in these tests, so waiting with this predicate also proves
// that screen was left.
bool IsArena(int index) {
    return index >= 4;
}

TEST_F(ProgressionTest, AnUnlockFromTheFightAndTheNextGoalAreThereAfterARestart) {
    test::TempDirectory out;
    // Set before the start, so the goal chosen at startup is in the trace as well as the one that
    // follows the unlock.
    session.TraceTo(out / "first.jsonl");
    Begin();
    const int goal = ManagerData::Of(session.host()).goalItemID();
    const int price = session.host().Locate<ManagerContent>()->goalSoulsRequired;
    const std::string goalName = session.host().Locate<ManagerContent>()->goalNameToShow;
    ASSERT_GE(goal, 0);
    // Five more than the price, so a known remainder is left: with a price of 20, the player has
    // 25 and keeps 5. The second tap below fails because 5 souls do not reach the next goal's
    // price.
    ManagerData::Of(session.host()).souls(price + 5);
    ASSERT_TRUE(Tap("Play"));
    Reach(&IsArena);
    ASSERT_TRUE(Tap("Unlock")) << "the control shows once the souls reach the price";
    ASSERT_FALSE(Tap("Unlock")) << "and hides once they fall short again";
    const int next = ManagerData::Of(session.host()).goalItemID();
    EXPECT_NE(next, goal);
    EXPECT_EQ(ManagerData::Of(session.host()).souls(), 5);
    ASSERT_EQ(session.Quit(), 0);

    std::vector<json> goals, unlocks;
    for (const json& line : test::ReadTraceLines(out / "first.jsonl")) {
        if (line["event"] == "goal") goals.push_back(line);
        if (line["event"] == "unlocked") unlocks.push_back(line);
    }
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["souls"], 5);
    // At least the goal from the start and the one after the unlock; the first must carry the
    // price read from the manager, the last must name a different record.
    ASSERT_GE(goals.size(), 2u);
    EXPECT_EQ(goals.front()["price"], price);
    EXPECT_NE(goals.back()["record"], unlocks[0]["record"]) << "the next goal is another record";

    // A second file keeps the first run's goal lines out of the count made below.
    session.TraceTo(out / "second.jsonl");
    StartAgain();
    EXPECT_EQ(ManagerData::Of(session.host()).goalItemID(), next)
        << "the goal survives the restart";
    EXPECT_EQ(ManagerData::Of(session.host()).souls(), 5);
    // The unlock is stored under a key made from the record's name in the trace, while Owns checks
    // the same unlock in the rebuilt catalogue by its id.
    EXPECT_EQ(session.store().GetInt("Unlocked " + unlocks[0]["record"].get<std::string>()), 1);
    EXPECT_TRUE(Owns(goal)) << goalName;
    ASSERT_EQ(session.Quit(), 0);
    int restored = 0;
    for (const json& line : test::ReadTraceLines(out / "second.jsonl"))
        if (line["event"] == "goal") ++restored;
    EXPECT_EQ(restored, 1) << "restored at start, and traced so";
}

// A fresh player whose computer fights for them: the souls come from won fights only. Prices are
// made tiny through the remote document (and the keys it leaves), so the first goal comes soon;
// the fights are melee-only because the computer's control fights by ramming, empty-handed.
TEST_F(ProgressionTest, AutoplayedFightsReachTheFirstGoalAndItsUnlockOutlivesARestart) {
    const char* cheap = R"({"prices_multiplier": 0, "prices_addition": 2, "max_souls_reward": 5})";
    test::LocalHttpServer server({200, cheap});
    std::ofstream(session.settingsFile()) << json{{"remote_settings_url", server.url()}}.dump();
    session.Autoplay(true);
    // The same multiplier and addition as in the served document, present from the first frame, so
    // the first goal's price does not depend on when the document arrives.
    Begin([](engine::PreferenceStore& s) {
        s.SetInt("prices_multiplier", 0);
        s.SetInt("prices_addition", 2);
        s.SetInt("Game Mode", 1);
    });
    ASSERT_EQ(ManagerData::Of(session.host()).souls(), 0);
    const int goal = ManagerData::Of(session.host()).goalItemID();
    ASSERT_GE(goal, 0);
    // A multiplier of 0 cancels the record's own price and the addition of 2 is what remains.
    ASSERT_EQ(session.host().Locate<ManagerContent>()->goalSoulsRequired, 2);
    session.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
    Reach(&IsArena);
    ASSERT_TRUE(
        session.RunUntil([&] { return ManagerData::Of(session.host()).souls() >= 2; }, 240.0))
        << "the autoplayed fights earn the goal's price";
    session.Frames(2);
    // Read again because the wait ends at 2 or more: a reward can overshoot the price. With 4
    // souls, for example, the unlock must leave 2, both now and after the restart.
    const int souls = ManagerData::Of(session.host()).souls();
    ASSERT_TRUE(Tap("Unlock"));
    EXPECT_EQ(ManagerData::Of(session.host()).souls(), souls - 2);
    const int next = ManagerData::Of(session.host()).goalItemID();
    EXPECT_NE(next, goal);
    ASSERT_EQ(session.Quit(), 0);

    StartAgain();
    EXPECT_EQ(ManagerData::Of(session.host()).goalItemID(), next)
        << "the next goal survives the restart";
    EXPECT_EQ(ManagerData::Of(session.host()).souls(), souls - 2);
    EXPECT_TRUE(Owns(goal)) << "the first goal is owned after the restart";
}

TEST_F(ProgressionTest, EscapeClosesTheGoalScreenAndLeavesTheCustomizationForTheMenu) {
    Begin();
    // Press and release each get a frame of their own, so the second call is a new key press and
    // not a key still held.
    const auto escape = [&] {
        session.host().input.QueueKey(engine::Key::Escape, true);
        session.Frames(1);
        session.host().input.QueueKey(engine::Key::Escape, false);
        session.Frames(1);
    };
    Brawlmere::ShowGoalSelection(session.host(), true);
    session.Frames(1);
    // The pointer stays in use after the screen closes: closing is checked as the object going
    // inactive, not as its removal.
    engine::GameObject* goals = session.host().Find("Goal Selection");
    ASSERT_TRUE(goals && goals->activeInHierarchy());
    escape();
    EXPECT_FALSE(goals->activeInHierarchy());

    // Leaving the menu this way must end the demo, which is checked first; otherwise finding
    // isDemo true after Escape would prove nothing.
    session.host().Locate<Brawlmere::ManagerGameplay>()->CustomizeFromMenu();
    Reach(3);
    ASSERT_FALSE(session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo);
    escape();
    Reach(&IsArena);
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo)
        << "back over the demo fights";
    engine::GameObject* menu = session.host().Find("Demo UI");
    EXPECT_TRUE(menu && menu->activeInHierarchy());
}

TEST_F(ProgressionTest, ACustomizationChoiceIsInTheRecordAndDressesTheNextFight) {
    // Crazy and Metal are stored as unlocked beforehand, so the test can choose them without
    // earning souls.
    Begin([](engine::PreferenceStore& s) {
        s.SetInt("Unlocked Crazy", 1);
        s.SetInt("Unlocked Metal", 1);
    });
    ASSERT_TRUE(Tap("Customize"));
    Reach(3);
    ASSERT_NE(session.host().Locate<Brawlmere::UICustomization>(), nullptr);
    ASSERT_TRUE(Tap("Poses Tab"));
    ASSERT_TRUE(Tap("Crazy"));
    ASSERT_TRUE(Tap("Materials Tab"));
    ASSERT_TRUE(Tap("Metal"));
    // The saved pose index is 5 while the dummy's appliedPose is 6, one higher; the fighter built
    // for the arena carries the saved 5 again. The material is 1 in the record and shows as Metal
    // on both characters.
    EXPECT_EQ(ManagerData::Of(session.host()).selectedPoseIndex(), 5);
    EXPECT_EQ(ManagerData::Of(session.host()).chosenBodyMaterial(), 1);
    auto* dummy = session.host().FindObjectOfType<Brawlmere::Character>();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->appliedPose, 6) << "shown on the dummy at once";
    EXPECT_EQ(dummy->material, Brawlmere::Character::Materials::Metal);

    ASSERT_TRUE(Tap("Apply"));
    Reach(&IsArena);
    // Looked up only after the arena is reached, since this is the fighter built for that scene
    // and not the dummy from the customization screen.
    Brawlmere::Character* player =
        session.host().Locate<Brawlmere::ManagerGameplay>()->leftCharacter.get();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->built.has_value());
    EXPECT_EQ(player->built->pose, 5);
    EXPECT_EQ(player->built->material, 1);
    EXPECT_EQ(player->material, Brawlmere::Character::Materials::Metal);
}

TEST_F(ProgressionTest, APickedColourShowsOnTheDummysGemAtOnceOverTheWholeBody) {
    Begin();
    ASSERT_TRUE(Tap("Customize"));
    Reach(3);
    auto* dummy = session.host().FindObjectOfType<Brawlmere::Character>();
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(dummy->gem, nullptr);
    auto* stone = dummy->gem->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(Tap("Color Tab"));
    // Two swatches in turn, so the second pass proves that a new choice replaces a colour already
    // shown.
    for (const char* swatch : {"Color 2", "Color 9"}) {
        ASSERT_TRUE(Tap(swatch));
        const engine::Color chosen = ManagerData::Of(session.host()).color();
        // The stone takes red, green and blue from the choice but must be fully opaque, whatever
        // alpha the stored colour has.
        EXPECT_EQ(stone->color, (engine::Color{chosen.r, chosen.g, chosen.b, 1.0f})) << swatch;
    }
    // No part of the body is drawn over it, whichever limb holds it.
    for (auto* r : dummy->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Sorting orders are compared within the stone's own layer, and the gem's own hierarchy is
        // left out. The comparison is strict: a body part with an order equal to the stone's fails
        // too.
        if (r->sortingLayerName == stone->sortingLayerName.str() &&
            !r->transform().IsChildOf(*dummy->gem)) {
            EXPECT_LT(r->sortingOrder, stone->sortingOrder) << r->gameObject().name();
        }
    }
}

// A gem chosen on the customization screen starts empty, whatever the last one had charged.
TEST_F(ProgressionTest, ChoosingAGemEmptiesTheCharge) {
    Begin();
    auto* charge = session.host().GetService<Brawlmere::GemCharge>();
    ASSERT_NE(charge, nullptr);
    ASSERT_TRUE(Tap("Customize"));
    Reach(3);
    ASSERT_TRUE(Tap("Gems Tab"));
    // Charged by hand after the tab is open, so the drop to zero can come only from choosing the
    // gem.
    charge->energy = 3.0f;
    ASSERT_TRUE(Tap("Normal Gem"));
    EXPECT_FLOAT_EQ(charge->energy, 0.0f);
}

// The customization screen promotes the studio's other game where its store page is set: the
// button opens it, goes, and the visit is kept.
TEST_F(ProgressionTest, TheCustomizationsPromotionOpensTheStorePageOnce) {
    // Written before Begin, so the store page is already configured when the game starts.
    std::ofstream(session.settingsFile())
        << json{{"dunespoke_store_url", "https://store.example/dunespoke"}}.dump();
    Begin();
    ASSERT_TRUE(Tap("Customize"));
    Reach(3);
    ASSERT_TRUE(Tap("Dunespoke"));
    // Compares the whole list of opened addresses, so a second opening or a different address
    // would fail as well.
    EXPECT_EQ(session.host().GetService<engine::UrlOpener>()->opened(),
              std::vector<std::string>{"https://store.example/dunespoke"});
    EXPECT_FALSE(session.host().Find("Dunespoke")) << "the button goes once pressed";
    EXPECT_EQ(session.store().GetInt("Visited dunespoke", 0), 1);
}

// The counterpart of the test above: with no settings file written, the button must not exist at
// all, rather than merely refuse a tap.
TEST_F(ProgressionTest, WithoutAStorePageTheCustomizationPromotesNothing) {
    Begin();
    ASSERT_TRUE(Tap("Customize"));
    Reach(3);
    EXPECT_FALSE(session.host().Find("Dunespoke"));
}

TEST_F(ProgressionTest, TheMenuFollowsTheLanguageAtOnce) {
    Begin();
    EXPECT_EQ(CaptionOf("Play"), "Play");
    EXPECT_EQ(CaptionOf("Sandbox"), "Sandbox");
    // The language is changed straight in the save record, with no screen involved, so the texts
    // must follow the record itself within a frame.
    Brawlmere::SaveRecord::Of(session.host()).chosenLanguage = "Russian";
    session.Frames(1);
    EXPECT_EQ(CaptionOf("Play"), "Играть");
    EXPECT_EQ(CaptionOf("Quit"), "Выйти");
    engine::GameObject* arena = session.host().Find("Arena Name");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->GetComponent<engine::Text>()->text, "Случайная");
    session.Frames(1);
    engine::GameObject* goal = session.host().Find("Goal Line");
    ASSERT_NE(goal, nullptr);
    // rfind with position 0 returns 0 only when the text starts with the phrase. The remainder
    // varies with the goal, so the full line is compared with what GoalLine builds.
    EXPECT_EQ(goal->GetComponent<engine::Text>()->text.rfind("Следующее открытие за ", 0), 0u)
        << goal->GetComponent<engine::Text>()->text;
    EXPECT_EQ(goal->GetComponent<engine::Text>()->text,
              session.host().Locate<ManagerContent>()->GoalLine());
    EXPECT_EQ(session.host().Locate<ManagerContent>()->goalGroupToShow.empty(), false);
}

}  // namespace
