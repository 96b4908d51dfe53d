#include <gtest/gtest.h>

#include "engine/ui/rect_transform.hpp"
#include "game/screens/gdpr.hpp"
#include "support/game_session.hpp"

namespace {

// Presses and releases a button where it is drawn, as a player would.
void Press(test::GameSession& session, const char* name) {
    auto* button = session.host().Find(name);
    ASSERT_NE(button, nullptr) << name;
    const engine::Vec2 at = engine::GetOrAddRectTransform(*button).screenRect().Center();
    session.host().input.QueuePointerButton(at, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(at, false);
    session.Frames(1);
}

// "I disagree" on the question withdraws an earlier Yes, and the question returns next time.
TEST(ConsentScreen, QuittingFromTheQuestionKeepsNoConsent) {
    test::GameSession session;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.RunUntil([&] { return session.scene().name == "GDPR"; }, 2.0));
    session.Frames(2);
    Press(session, "Yes");
    ASSERT_EQ(session.store().GetInt("result_gdpr_sdk"), 1);
    Press(session, "Change");
    ASSERT_TRUE(session.host().FindObjectOfType<Brawlmere::GDPR>()->mainPanel->activeSelf());
    Press(session, "Quit");
    EXPECT_TRUE(session.host().quitRequested());
    EXPECT_EQ(session.Quit(), 0);

    engine::PreferenceStore stored(session.prefsFile());
    EXPECT_EQ(stored.GetInt("result_gdpr", -1), 0);
    EXPECT_EQ(stored.GetInt("result_gdpr_sdk", -1), 0);

    ASSERT_TRUE(session.Start());
    EXPECT_TRUE(session.RunUntil([&] { return session.scene().name == "GDPR"; }, 2.0))
        << "the question is asked again";
}

}  // namespace
