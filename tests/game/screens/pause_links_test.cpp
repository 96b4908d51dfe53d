// The pause menu's page buttons follow settings.json: a page with an address has a button that
// opens it, one without has none, and the buttons that are there stack from the top.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/url_opener.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/ui_pause.hpp"
#include "support/game_session.hpp"
#include "support/ui_press.hpp"

namespace {

class PauseLinks : public testing::Test {
protected:
    void Open(const std::string& settings) {
        std::ofstream(session.settingsFile()) << settings;
        session.Prefill([](engine::PreferenceStore& store) {
            store.SetInt("result_gdpr", 1);
            store.SetString("Language", "English");
        });
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.RunUntil([&] { return session.scene().buildIndex >= 4; }, 10.0));
        session.Seconds(1.0);
        session.host().Locate<Brawlmere::ManagerUserInterface>()->EnablePauseMenu();
        session.Frames(2);
    }
    engine::GameObject* Control(std::string_view name) {
        return test::FindUnder(session.host().Locate<Brawlmere::UIPause>()->gameObject(), name);
    }
    void Press(std::string_view name) {
        engine::GameObject* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        control->GetComponent<engine::Button>()->OnSubmit();
        session.Frames(1);
    }
    const std::vector<std::string>& Opened() {
        return session.host().GetService<engine::UrlOpener>()->opened();
    }

    test::GameSession session;
};

TEST_F(PauseLinks, EveryPageWithAnAddressHasAButtonThatOpensIt) {
    Open(R"({"twitter_url": "https://social.example/studio", "blog_url": "https://blog.example/",
             "chat_url_russian": "https://chat.example/ru", "tarn_store_url": "https://store.example/tarn",
             "zuv_store_url": "https://store.example/zuv"})");
    // Only the Russian chat is set: it stands in for the English one.
    for (const char* name : {"Twitter", "Blog", "JoinDiscord", "VisitTARN", "VisitZUV"})
        Press(name);
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{"https://social.example/studio", "https://blog.example/",
                                        "https://chat.example/ru", "https://store.example/tarn",
                                        "https://store.example/zuv"}));
    // The promoted games' buttons go once pressed.
    EXPECT_FALSE(Control("VisitTARN")->activeSelf());
    EXPECT_FALSE(Control("TARNButtonCover")->activeSelf());
    EXPECT_FALSE(Control("VisitZUV")->activeSelf());
    EXPECT_EQ(session.store().GetInt("Visited TARN page", 0), 1);
}

TEST_F(PauseLinks, OnlyThePagesWithAnAddressHaveButtonsStackedFromTheTop) {
    Open(R"({"blog_url": "https://blog.example/", "terms_url_english": "",
             "terms_url_russian": "", "zuv_store_url": "https://store.example/zuv"})");
    for (const char* hidden : {"Terms", "Twitter", "JoinDiscord", "VisitTARN", "TARNButtonCover"})
        EXPECT_EQ(Control(hidden), nullptr) << hidden;
    engine::GameObject* policy = Control("Policy");
    engine::GameObject* blog = Control("Blog");
    engine::GameObject* zuv = Control("VisitZUV");
    ASSERT_TRUE(policy && blog && zuv);
    const engine::Rect p = engine::GetOrAddRectTransform(*policy).screenRect();
    const engine::Rect b = engine::GetOrAddRectTransform(*blog).screenRect();
    const engine::Rect z = engine::GetOrAddRectTransform(*zuv).screenRect();
    // The blog alone takes its whole row, right under the privacy policy, and the promoted game
    // follows it.
    EXPECT_FLOAT_EQ(b.width, p.width);
    EXPECT_GT(p.y, b.y);
    EXPECT_GT(b.y, z.y);
    EXPECT_LT(p.y - b.y, p.height * 1.2f);
    EXPECT_TRUE(zuv->activeSelf());
}

}  // namespace
