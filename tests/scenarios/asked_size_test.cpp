#include <gtest/gtest.h>

#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/game_session.hpp"

namespace {

// --size keeps its shape through the scenes that ask for an orientation: the consent screen asks
// for portrait, the menu for landscape.
TEST(AskedSize, AShapeGivenOnTheCommandLineOutlastsTheScenesOrientationRequests) {
    struct Case {
        bool consentAnswered;
        Brawlmere::WindowSize size;
    };
    for (const Case c : {Case{true, {720, 1280}}, Case{false, {1280, 720}}}) {
        test::GameSession session;
        if (c.consentAnswered)
            session.Prefill([](engine::PreferenceStore& s) {
                s.SetInt("result_gdpr", 1);
                s.SetInt("Saw Tutorial", 1);
            });
        session.Configure([&](Brawlmere::CommandLine& line) { line.size = c.size; });
        ASSERT_TRUE(session.Start());
        session.Seconds(2.0);
        if (c.consentAnswered) {
            ASSERT_NE(session.host().Locate<Brawlmere::ManagerGameplay>(), nullptr)
                << "in the menu";
        }
        EXPECT_EQ(session.host().screen.width, c.size.width);
        EXPECT_EQ(session.host().screen.height, c.size.height);
    }
}

}  // namespace
