// The pause menu's Change Consent asks the question at once, over the running game; the answer
// is stored as at first start and leads back to the menu's demo fights, in landscape.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/gdpr.hpp"
#include "game/screens/ui_pause.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/ui_press.hpp"

namespace {

TEST(ChangeConsent, AsksAtOnceAndTheAnswerLeadsBackToTheMenu) {
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("result_gdpr_sdk", 1);
        s.SetInt("Saw Tutorial", 1);
        s.SetString("Language", "English");
    });
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(test::PlayFirstFight(session));
    session.Seconds(1.0);  // the veil has cleared
    session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
    session.Frames(2);
    engine::GameObject* button =
        test::FindUnder(session.host().Locate<Brawlmere::UIPause>()->gameObject(), "ChangeConsent");
    ASSERT_NE(button, nullptr);
    test::TapWhereDrawn(session, *button);
    EXPECT_EQ(session.store().GetInt("result_gdpr", -1), 0);

    // Within the fade to black and back: no fight, no menu, nothing else in between.
    const int fight = session.scene().handle;
    bool sawOtherScene = false;
    ASSERT_TRUE(session.RunUntil(
        [&] {
            const auto& scene = session.scene();
            sawOtherScene |= scene.handle != fight && scene.name != "GDPR";
            return scene.name == "GDPR";
        },
        1.0));
    EXPECT_FALSE(sawOtherScene);
    session.Seconds(1.0);
    auto* gdpr = session.host().FindObjectOfType<Brawlmere::GDPR>();
    ASSERT_NE(gdpr, nullptr);
    EXPECT_TRUE(gdpr->mainPanel->activeInHierarchy());
    EXPECT_TRUE(session.host().screen.isPortrait());
    // Nothing of the game covers the question.
    auto* ui = session.host().Locate<Brawlmere::ManagerUserInterface>();
    EXPECT_FALSE(ui->uiDemo->activeSelf());
    EXPECT_FALSE(ui->uiGameplay->activeSelf());
    EXPECT_FALSE(ui->uiPause->activeSelf());

    test::TapWhereDrawn(session, *session.host().Find("No"));
    EXPECT_EQ(session.store().GetInt("result_gdpr", -1), 1);
    EXPECT_EQ(session.store().GetInt("result_gdpr_sdk", -1), 0);
    test::TapWhereDrawn(session, *session.host().Find("Close"));
    ASSERT_TRUE(session.RunUntil(
        [&] {
            return session.scene().buildIndex >= 4 &&
                   !session.host().Locate<Brawlmere::ManagerScene>()->isLoading;
        },
        3.0));
    session.Seconds(1.0);
    EXPECT_TRUE(session.host().Locate<Brawlmere::ManagerGameplay>()->isDemo);
    EXPECT_TRUE(ui->uiDemo->activeSelf());
    EXPECT_FALSE(ui->uiGameplay->activeSelf());
    EXPECT_FALSE(session.host().screen.isPortrait());
    EXPECT_EQ(session.host().time.timeScale, 1.0f);

    // Kept as a first start's answer: the next start goes straight to the menu.
    EXPECT_EQ(session.Quit(), 0);
    ASSERT_TRUE(session.Start());
    bool asked = false;
    ASSERT_TRUE(session.RunUntil(
        [&] {
            asked |= session.scene().name == "GDPR";
            return session.scene().buildIndex >= 4;
        },
        5.0));
    EXPECT_FALSE(asked);
    EXPECT_EQ(session.store().GetInt("result_gdpr_sdk", -1), 0);
}

}  // namespace
