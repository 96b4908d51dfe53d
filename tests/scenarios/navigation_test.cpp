// The ways around the game, headless: from a fight back to the menu over the demo fights (the
// pause menu's Main Menu, the customization screen's Back and Escape), the question asked before
// the game quits from a fight, and Apply back into the fights. Controls are pressed with the
// pointer at their centre, as a player presses them, so a covered control takes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/interactable_elements.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/soul.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/ui_customization.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"
#include "support/ui_press.hpp"

namespace {

using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;
using Brawlmere::ManagerUserInterface;
using Brawlmere::SaveDataBundle;

// One game and the player's hand on it.
struct Play {
    test::TempDirectory out;
    test::GameSession session;

    void Begin(const std::function<void(engine::PreferenceStore&)>& fill = {}) {
        session.Prefill([&](engine::PreferenceStore& s) {
            s.SetInt("result_gdpr", 1);
            s.SetInt("Saw Tutorial", 1);
            if (fill) fill(s);
        });
        session.TraceTo(out / "run.jsonl");
        ASSERT_TRUE(session.Start(11));
        ASSERT_TRUE(ReachDemo());
    }

    // The pointer pressed and let go at the centre of the control of that name drawn on top;
    // false when no such control is there.
    bool Tap(const std::string& name) {
        const auto* ui = session.host().GetService<engine::UiService>();
        const engine::Vec2 size{static_cast<float>(session.host().screen.width),
                                static_cast<float>(session.host().screen.height)};
        const auto controls = engine::InteractableElements(*ui, size);
        const auto found =
            std::find_if(controls.rbegin(), controls.rend(),
                         [&](const engine::InteractableElement& e) { return e.name == name; });
        if (found == controls.rend()) return false;
        session.host().input.QueuePointerButton(found->screenRect.Center(), true);
        session.host().input.QueuePointerButton(found->screenRect.Center(), false);
        session.Frames(2);
        return true;
    }
    void Key(engine::Key key) {
        session.host().input.QueueKey(key, true);
        session.Frames(1);
        session.host().input.QueueKey(key, false);
        session.Frames(1);
    }

    // Until the scene is in and its veil has cleared (touches reach the screen again).
    bool Settled(const std::function<bool()>& there) {
        return session.RunUntil([&] {
            const auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
            return scene && !scene->isLoading && !scene->isFadingToBlack &&
                   !scene->isFadingFromBlack && scene->fade && scene->fade->color.a <= 0.0f &&
                   !scene->fade->raycastTarget && there();
        });
    }
    bool ReachDemo() {
        return Settled([&] {
            return session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo &&
                   session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4;
        });
    }
    bool ReachFight() {
        return Settled([&] {
            const auto* g = session.host().Locate<Brawlmere::ManagerGameplay>();
            return !g->isDemo &&
                   session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4 &&
                   g->leftCharacter && g->rightCharacter;
        });
    }
    bool ReachCustomization() {
        return Settled(
            [this] { return session.host().Locate<Brawlmere::UICustomization>() != nullptr; });
    }
    bool FromTheMenuIntoAFight() { return Tap("Play") && ReachFight(); }
    bool PauseTheFight() { return Tap("Pause") && Shown(UI().uiPause); }

    ManagerUserInterface& UI() { return *session.host().Locate<Brawlmere::ManagerUserInterface>(); }
    static bool Shown(const engine::Handle<engine::GameObject>& root) {
        return root && root->activeInHierarchy();
    }
    bool Shown(const std::string& name) { return session.host().Find(name) != nullptr; }
    bool OpponentHasSoul() { return Brawlmere::SaveRecord::Of(session.host()).opponentHasSoul; }
};

struct WayToTheMenu {
    const char* name;
    std::function<bool(Play&)> take;  // from a paused fight
};

TEST(Navigation, EveryWayFromAFightToTheMenuShowsTheMenuAloneOverTheDemo) {
    const WayToTheMenu ways[] = {
        {"Main Menu", [](Play& p) { return p.Tap("MainMenu"); }},
        {"Edit Character, then Escape",
         [](Play& p) {
             if (!p.Tap("EditCharacter") || !p.ReachCustomization()) return false;
             p.Key(engine::Key::Escape);
             return true;
         }},
        {"Edit Character, then Back",
         [](Play& p) { return p.Tap("EditCharacter") && p.ReachCustomization() && p.Tap("Back"); }},
    };
    for (const WayToTheMenu& way : ways) {
        SCOPED_TRACE(way.name);
        Play p;
        p.Begin();
        ASSERT_TRUE(p.FromTheMenuIntoAFight());
        ASSERT_TRUE(Play::Shown(p.UI().uiGameplay));
        ASSERT_TRUE(p.PauseTheFight());
        ASSERT_TRUE(way.take(p));
        ASSERT_TRUE(p.ReachDemo());
        p.session.Frames(2);

        EXPECT_TRUE(Play::Shown(p.UI().uiDemo));
        EXPECT_FALSE(Play::Shown(p.UI().uiGameplay)) << "the souls, goal bar and controls";
        EXPECT_FALSE(Play::Shown(p.UI().uiPause));
        EXPECT_FALSE(p.Shown("Pause")) << "no pause control over the menu";
        EXPECT_FALSE(p.Shown("Goal Bar"));
        EXPECT_GT(p.session.host().time.timeScale, 0.0f) << "the demo fights run";
        EXPECT_FALSE(p.session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial);

        // And on into the fights again, with their screen.
        ASSERT_TRUE(p.FromTheMenuIntoAFight());
        EXPECT_TRUE(Play::Shown(p.UI().uiGameplay));
        EXPECT_FALSE(Play::Shown(p.UI().uiDemo));
    }
}

TEST(Navigation, TheCustomizationScreensBackLeadsFromTheMenuBackToIt) {
    Play p;
    p.Begin();
    ASSERT_TRUE(p.Tap("Customize"));
    ASSERT_TRUE(p.ReachCustomization());
    ASSERT_TRUE(p.Tap("Back"));
    ASSERT_TRUE(p.ReachDemo());
    EXPECT_TRUE(Play::Shown(p.UI().uiDemo));
    EXPECT_FALSE(Play::Shown(p.UI().uiGameplay));
}

TEST(Navigation, ApplyFromEditCharacterGoesOnToTheNextFight) {
    Play p;
    p.Begin();
    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    const int fightScene = p.session.scene().handle;
    ASSERT_TRUE(p.PauseTheFight());
    ASSERT_TRUE(p.Tap("EditCharacter"));
    ASSERT_TRUE(p.ReachCustomization());
    ASSERT_TRUE(p.Tap("Apply"));
    ASSERT_TRUE(p.ReachFight());
    EXPECT_NE(p.session.scene().handle, fightScene);
    EXPECT_FALSE(p.session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo);
    EXPECT_TRUE(Play::Shown(p.UI().uiGameplay));
    EXPECT_FALSE(Play::Shown(p.UI().uiDemo));
}

// The demo forces the opponent's soul; the player's own "no soul" comes back with the next fight
// and is what the store keeps when the game quits over the demo.
TEST(Navigation, TheMenuReachedFromAFightKeepsThePlayersSoulSetting) {
    Play p;
    p.Begin([](engine::PreferenceStore& s) { s.SetInt("Opponent Has Soul", 0); });
    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    ASSERT_FALSE(p.OpponentHasSoul());
    ASSERT_TRUE(p.PauseTheFight());
    ASSERT_TRUE(p.Tap("MainMenu"));
    ASSERT_TRUE(p.ReachDemo());
    EXPECT_TRUE(p.OpponentHasSoul()) << "the demo's opponents carry souls";
    EXPECT_EQ(p.session.store().GetInt("Remembered Soul Setting", -1), 0);

    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    EXPECT_FALSE(p.OpponentHasSoul());
    ASSERT_TRUE(p.PauseTheFight());
    ASSERT_TRUE(p.Tap("MainMenu"));
    ASSERT_TRUE(p.ReachDemo());
    ASSERT_EQ(p.session.Quit(), 0);
    std::ifstream in(p.session.prefsFile());
    EXPECT_EQ(nlohmann::json::parse(in)["int"]["Opponent Has Soul"], 0);
}

// The tutorial forces the soul too and keeps the player's own setting in the store, as its
// agreement does; leaving it for the menu must not take the forced value for the player's.
TEST(Navigation, TheMenuReachedFromTheTutorialKeepsThePlayersSoulSetting) {
    Play p;
    p.Begin([](engine::PreferenceStore& s) { s.SetInt("Opponent Has Soul", 0); });
    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    p.session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial = true;
    p.session.host().Locate<Brawlmere::ManagerGameplay>()->ForceOpponentSoul();
    ASSERT_TRUE(Brawlmere::SaveRecord::Of(p.session.host()).opponentHasSoul);
    ASSERT_TRUE(p.PauseTheFight());
    ASSERT_TRUE(p.Tap("MainMenu"));
    ASSERT_TRUE(p.ReachDemo());
    EXPECT_FALSE(p.session.host().Locate<Brawlmere::ManagerGameplay>()->isTutorial)
        << "the demo is no tutorial";
    EXPECT_EQ(p.session.store().GetInt("Remembered Soul Setting", -1), 0);
    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    EXPECT_FALSE(p.OpponentHasSoul());
}

TEST(Navigation, SoulsStillFlyingWhenTheMenuComesArePaidOnce) {
    Play p;
    p.Begin();
    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    Brawlmere::SaveRecord::Of(p.session.host()).souls = 4;
    p.session.host().Locate<Brawlmere::ManagerGameplay>()->rightCharacter->VitalLimb()->Damage(
        {1000.0f});
    const size_t freed = p.session.host().FindObjectsOfType<Brawlmere::Soul>().size();
    ASSERT_GE(freed, 1u);
    // The HUD hides its pause control once a fighter is down; the menu opens all the same.
    p.UI().EnablePauseMenu();
    p.session.Frames(1);
    ASSERT_TRUE(p.Tap("MainMenu"));
    ASSERT_TRUE(p.ReachDemo());
    EXPECT_EQ(Brawlmere::SaveRecord::Of(p.session.host()).souls, 4 + static_cast<int>(freed));
    p.session.Seconds(3.0);
    EXPECT_EQ(Brawlmere::SaveRecord::Of(p.session.host()).souls, 4 + static_cast<int>(freed))
        << "nothing is paid again";
    EXPECT_EQ(test::ReadTraceEvents(p.out / "run.jsonl", "souls").size(), freed);
}

TEST(Navigation, QuitFromAFightAsksOnceAndOnlyItsQuitQuits) {
    Play p;
    p.Begin();
    ASSERT_TRUE(p.FromTheMenuIntoAFight());
    ASSERT_TRUE(p.PauseTheFight());
    const auto asking = [&] { return p.Shown("Quit Confirm"); };
    const auto quit = [&] { return p.session.host().quitRequested(); };

    ASSERT_TRUE(p.Tap("Quit"));
    ASSERT_TRUE(asking());
    EXPECT_FALSE(quit());
    // The menu under the question is no control one could press, and a press where its
    // Continue is drawn does nothing.
    EXPECT_FALSE(p.Tap("Continue"));
    engine::GameObject* underneath = test::FindUnder(*p.UI().uiPause, "Continue");
    ASSERT_TRUE(underneath);
    test::TapWhereDrawn(p.session, *underneath);
    EXPECT_TRUE(asking()) << "the menu under the question takes no tap";
    EXPECT_TRUE(Play::Shown(p.UI().uiPause));

    p.Key(engine::Key::Escape);
    EXPECT_FALSE(asking());
    EXPECT_TRUE(Play::Shown(p.UI().uiPause)) << "Escape closes the question only";
    EXPECT_EQ(p.session.host().time.timeScale, 0.0f);

    // From the keyboard: Enter on Quit asks, and a second Enter is on Cancel.
    auto& keys = p.session.host().GetService<engine::UiService>()->navigation();
    keys.Focus(p.session.host().Find("Quit")->GetComponent<engine::Selectable>());
    p.Key(engine::Key::Return);
    ASSERT_TRUE(asking());
    p.Key(engine::Key::Return);
    EXPECT_FALSE(asking()) << "the keyboard starts on Cancel";
    EXPECT_FALSE(quit());
    EXPECT_TRUE(Play::Shown(p.UI().uiPause));
    EXPECT_EQ(keys.focused(), p.session.host().Find("Quit")->GetComponent<engine::Selectable>())
        << "and goes back to Quit";

    ASSERT_TRUE(p.Tap("Quit"));
    ASSERT_TRUE(p.Tap("CancelQuit"));
    EXPECT_FALSE(asking());
    EXPECT_FALSE(quit());
    EXPECT_TRUE(Play::Shown(p.UI().uiPause));

    ASSERT_TRUE(p.Tap("Quit"));
    ASSERT_TRUE(p.Tap("ConfirmQuit"));
    EXPECT_TRUE(quit());
}

TEST(Navigation, TheMainMenusQuitQuitsAtOnce) {
    Play p;
    p.Begin();
    ASSERT_TRUE(p.Tap("Quit"));
    EXPECT_TRUE(p.session.host().quitRequested());
}

}  // namespace
