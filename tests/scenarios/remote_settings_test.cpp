// The remote settings as a whole game meets them: settings.json in the data directory says where
// the document comes from; the menu's managers fetch it without holding up a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/http_client.hpp"
#include "engine/platform/shipped_data.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/settings/remote_settings.hpp"
#include "support/game_session.hpp"
#include "support/local_http_server.hpp"
#include "support/log_capture.hpp"

namespace {

using Brawlmere::ManagerScene;
using Brawlmere::ManagerSettings;

// Frames until the menu's fetch is over, in real time: the transfer runs on its own thread. The
// limit is generous: a sanitizer build on a loaded machine takes seconds for the menu's frames.
bool RunUntilFetched(test::GameSession& session, double maxSeconds = 30.0) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           maxSeconds) {
        session.Frames(1);
        auto* manager = session.host().FindObjectOfType<ManagerSettings>();
        if (manager && !manager->isFetchingRemoteSettings()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Consented(engine::PreferenceStore& store) {
    store.SetInt("result_gdpr", 1);
}

TEST(RemoteSettings, AFreshInstallWritesSettingsJsonAndFetchesTheShippedDocument) {
    test::GameSession session;
    session.Prefill(Consented);
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(RunUntilFetched(session));

    std::ifstream in(session.settingsFile());
    const auto settings = nlohmann::json::parse(in);
    const auto shipped =
        engine::ShippedData::Locate().File(Brawlmere::GameSettings::kShippedRemoteSettings);
    ASSERT_TRUE(shipped);
    // Unset members: the shipped document is found anew at every start.
    EXPECT_TRUE(settings.at("remote_settings_url").is_null());
    EXPECT_TRUE(settings.at("remote_settings_timeout_seconds").is_null());
    EXPECT_EQ(Brawlmere::GameSettings::Of(session.host()).remoteSettingsUrl,
              engine::HttpClient::FileUrl(*shipped));

    EXPECT_EQ(Brawlmere::RemoteSettings::Of(session.host()), SettingsFromJson{});
    EXPECT_EQ(session.store().GetInt("seconds_before_ad", -1), 60);
    EXPECT_EQ(session.store().GetInt("max_souls_reward", -1), 5);
    EXPECT_FLOAT_EQ(session.host().time.fixedDeltaTime, 0.01f);
}

TEST(RemoteSettings, TheUrlInSettingsJsonIsFetchedAndKeptForTheNextStart) {
    test::LocalHttpServer server({200, R"({"seconds_before_ad": 30, "max_souls_reward": 8})"});
    test::GameSession session;
    session.Prefill(Consented);
    std::ofstream(session.settingsFile())
        << nlohmann::json{{"remote_settings_url", server.url()}}.dump();
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(RunUntilFetched(session));
    EXPECT_EQ(Brawlmere::RemoteSettings::Of(session.host()),
              (SettingsFromJson{false, 30, 2, 0, 8}));
    EXPECT_EQ(session.Quit(), 0);

    // The startup screen of the next run rebuilds the document from the stored keys.
    engine::PreferenceStore reread(session.prefsFile());
    EXPECT_EQ(reread.GetInt("seconds_before_ad"), 30);
    EXPECT_EQ(reread.GetInt("max_souls_reward"), 8);
    EXPECT_EQ(reread.GetInt("is_online_only", -1), 0);
}

TEST(RemoteSettings, ABrokenSettingsFileNeverStopsTheGame) {
    test::GameSession session;
    session.Prefill(Consented);
    std::ofstream(session.settingsFile()) << "{ this is not json";
    test::LogCapture log;
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(RunUntilFetched(session));
    ASSERT_TRUE(session.RunUntil([&] {
        return session.host().Locate<Brawlmere::ManagerScene>() &&
               session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex >= 4;
    }));
    bool logged = false;
    for (const auto& line : log.lines)
        logged |= line.text.find("the default settings apply") != std::string::npos;
    EXPECT_TRUE(logged);
    // The defaults point at the shipped document, which was fetched.
    EXPECT_EQ(session.store().GetInt("prices_multiplier", -1), 2);
    std::ifstream in(session.settingsFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ this is not json");
}

}  // namespace
