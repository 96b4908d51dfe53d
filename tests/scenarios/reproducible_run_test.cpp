// With a fixed frame time, what other threads do must not decide in which frame it lands.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "support/game_session.hpp"
#include "support/local_http_server.hpp"

namespace {

using Brawlmere::ManagerSettings;

TEST(ReproducibleRun, ASlowRemoteDocumentLandsInTheFrameAfterItWasAskedFor) {
    // The reply sets 8 where the settings start out with 5, so the two checks can tell a request
    // still open from one answered. The last argument makes the server slow to reply.
    test::LocalHttpServer server({200, R"({"max_souls_reward": 8})", "application/json", 0.3});
    test::GameSession session;
    session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    std::ofstream(session.settingsFile())
        << nlohmann::json{{"remote_settings_url", server.url()}}.dump();
    ASSERT_TRUE(session.Start());
    // This stops at the first frame that has the object, while its request is still open. After
    // that exactly one frame may pass: running more would also accept an answer that lands late.
    ASSERT_TRUE(
        session.RunUntil([&] { return session.host().FindObjectOfType<ManagerSettings>(); }));
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(session.host()).max_souls_reward, 5)
        << "asked, not answered";
    session.Frames(1);
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(session.host()).max_souls_reward, 8)
        << "however slow the server, the answer is there in the next frame";
}

}  // namespace
