// The lobby in a whole headless game, against the real room server on a free loopback port.
#include "game/online/manager_network.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/net/network_session.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/online/internet_connection_checker.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/settings/settings_from_json.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::ManagerNetwork;
using Brawlmere::OnlineState;

class ManagerNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server_.port(), 0);
        test::PrefillReturningPlayer(game_);
        game_.TraceTo(directory_ / "trace.jsonl");
        game_.Configure([this](Brawlmere::CommandLine& c) {
            c.online = "127.0.0.1:" + std::to_string(server_.port());
            c.room = "solo";
        });
        ASSERT_TRUE(game_.Start());
    }

    ManagerNetwork& network() { return *game_.host().Locate<ManagerNetwork>(); }
    // Before the menu is built there is no lobby yet.
    bool InState(OnlineState state) {
        const auto* lobby = game_.host().Locate<ManagerNetwork>();
        return lobby && lobby->state() == state;
    }
    // Frames with a little real time each, for the network to answer.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        return game_.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            seconds);
    }
    // The player's own speed, physics step and game mode, unlike the online ones.
    void SetPlayersOwnSettings() {
        auto& record = Brawlmere::SaveRecord::Of(game_.host());
        record.gameplaySpeed = 0.7f;
        record.gameMode = 1;
        game_.store().SetFloat("Physics Quality", 0.015f);
    }
    void ExpectPlayersOwnSettings() {
        EXPECT_FLOAT_EQ(game_.host().time.timeScale, 0.7f);
        EXPECT_FLOAT_EQ(game_.host().time.fixedDeltaTime, 0.015f);
        EXPECT_EQ(game_.host().FindObjectOfType<Brawlmere::ManagerGameplay>()->gameMode, 1);
    }

    test::TempDirectory directory_;
    test::RoomServerProcess server_{directory_ / "server"};
    test::GameSession game_;
};

TEST_F(ManagerNetworkTest, LeavingRestoresThePlayersSpeedPhysicsAndModeAndSaysWhy) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    SetPlayersOwnSettings();
    EXPECT_FLOAT_EQ(game_.host().time.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(game_.host().time.fixedDeltaTime, ManagerNetwork::kOnlinePhysicsStep);
    EXPECT_EQ(game_.host().FindObjectOfType<Brawlmere::ManagerGameplay>()->gameMode,
              ManagerNetwork::kOnlineGameMode);

    network().Disconnect();
    // Restored before the disconnect completes.
    ExpectPlayersOwnSettings();
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::Offline); }));
    ExpectPlayersOwnSettings();
    EXPECT_TRUE(game_.host().GetService<engine::NetworkSession>()->offlineMode());
    EXPECT_EQ(network().status(), "You went offline");
    const auto gone = test::ReadTraceEvents(directory_ / "trace.jsonl", "net_disconnected");
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].at("reason"), "requested");
    EXPECT_TRUE(test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect").empty());
}

TEST_F(ManagerNetworkTest, ALostServerIsShownAndTriedAgainWithGrowingPauses) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    SetPlayersOwnSettings();
    server_.process().Signal(SIGTERM);
    ASSERT_TRUE(RunUntil([&] { return network().reconnectAt().has_value(); }));
    ExpectPlayersOwnSettings();
    EXPECT_NE(network().status().find("Trying again in 1 s"), std::string::npos)
        << network().status();
    // Nobody answers the next tries: they come 1, then 2 seconds apart, never in a tight loop.
    ASSERT_TRUE(RunUntil(
        [&] { return test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect").size() >= 2; },
        20.0));
    const auto tries = test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect");
    EXPECT_EQ(tries[0].at("delay"), 1.0);
    EXPECT_EQ(tries[1].at("delay"), 2.0);
    EXPECT_EQ(tries[1].at("attempt"), 2);
}

TEST_F(ManagerNetworkTest, TheNoNetworkWindowFreezesPlayAndNeverResumesUnderThePauseMenu) {
    engine::Host& host = game_.host();
    game_.Frames(5);
    auto* checker = host.FindObjectOfType<Brawlmere::InternetConnectionChecker>();
    ASSERT_TRUE(checker);
    bool reachable = false;
    checker->networkProbe = [&] { return reachable; };
    // In the demo nothing shows, online-only or not.
    game_.Frames(10);
    EXPECT_FALSE(checker->MissingInternetConnectionObject->activeSelf());
    game_.store().SetInt(Brawlmere::SettingsFromJsonKeys::kOnlineOnly, 1);
    host.FindObjectOfType<Brawlmere::ManagerGameplay>()->isDemo = false;
    host.time.timeScale = 0.8f;
    game_.Frames(2);
    ASSERT_TRUE(checker->MissingInternetConnectionObject->activeSelf());
    EXPECT_EQ(host.time.timeScale, 0.0f);
    reachable = true;
    game_.Seconds(1.1);
    EXPECT_FALSE(checker->MissingInternetConnectionObject->activeSelf());
    EXPECT_FLOAT_EQ(host.time.timeScale, 0.8f);

    // Closed while the pause menu holds the game: it stays paused.
    reachable = false;
    game_.Seconds(1.1);
    ASSERT_TRUE(checker->MissingInternetConnectionObject->activeSelf());
    host.FindObjectOfType<Brawlmere::UIPause>(true)->gameObject().SetActive(true);
    reachable = true;
    game_.Seconds(1.1);
    EXPECT_FALSE(checker->MissingInternetConnectionObject->activeSelf());
    EXPECT_EQ(host.time.timeScale, 0.0f);
    const auto flips = test::ReadTraceEvents(directory_ / "trace.jsonl", "connectivity");
    ASSERT_EQ(flips.size(), 4u);
    EXPECT_EQ(flips[0].at("reachable"), false);
    EXPECT_EQ(flips[1].at("reachable"), true);
}

}  // namespace
