// The lobby in a whole headless game, against the real room server on a free loopback port.
#include "game/online/manager_network.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "engine/net/network_session.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/online/internet_connection_checker.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/settings/settings_from_json.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/enet_test_client.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::ManagerNetwork;
using Brawlmere::OnlineState;

// Every test gets its own server process, game and directory. None of them calls a join first: the
// command line set in SetUp names the server and the room, so the first wait for InRoom is what
// brings the client online.
class ManagerNetworkTest : public ::testing::Test {
protected:
    // The port assertion comes first because a fatal failure in SetUp makes gtest skip the test
    // body, so a server that did not come up ends the test here and not in a long wait. Tracing
    // and the command line are set before Start, so the lobby's first events are in the trace.
    void SetUp() override {
        ASSERT_GT(server_->port(), 0);
        test::PrefillReturningPlayer(game_);
        game_.TraceTo(directory_ / "trace.jsonl");
        game_.Configure([this](Brawlmere::CommandLine& c) {
            c.online = "127.0.0.1:" + std::to_string(server_->port());
            c.room = "solo";
        });
        ASSERT_TRUE(game_.Start());
    }

    // Dereferences the lookup unchecked, so it may be used only once the lobby exists. The tests
    // make sure of that by waiting for InRoom through InState, which does cope with a null lobby.
    ManagerNetwork& network() { return *game_.host().Locate<ManagerNetwork>(); }
    // Before the menu is built there is no lobby yet.
    bool InState(OnlineState state) {
        const auto* lobby = game_.host().Locate<ManagerNetwork>();
        return lobby && lobby->state() == state;
    }
    // Frames with a little real time each, for the network to answer.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // The server is another process, while the headless game could run through its frames far
        // faster than an answer can travel. Sleeping 2 ms at each check of the condition gives the
        // reply real time to arrive. The result is false when the limit passes first, so callers
        // assert on it.
        return game_.RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            seconds);
    }
    // The player's own speed, physics step and game mode, unlike the online ones.
    void SetPlayersOwnSettings() {
        // Writes only to the save record and the preference store, not to the running clock or the
        // gameplay manager. Called while online, it therefore leaves the online values in force,
        // and a later change to 0.7, 0.015 and mode 1 must come from the lobby restoring them.
        auto& record = Brawlmere::SaveRecord::Of(game_.host());
        record.gameplaySpeed = 0.7f;
        record.gameMode = 1;
        game_.store().SetFloat("Physics Quality", 0.015f);
    }
    // The counterpart of SetPlayersOwnSettings: it reads the values in force, not the stored ones.
    // The numbers in both must be kept the same.
    void ExpectPlayersOwnSettings() {
        EXPECT_FLOAT_EQ(game_.host().time.timeScale, 0.7f);
        EXPECT_FLOAT_EQ(game_.host().time.fixedDeltaTime, 0.015f);
        EXPECT_EQ(game_.host().FindObjectOfType<Brawlmere::ManagerGameplay>()->gameMode, 1);
    }

    // Declaration order matters here: the server's initializer uses the directory, so the
    // directory comes first. Destruction runs the other way, so the game goes before its server
    // and the directory goes last.
    test::TempDirectory directory_;
    std::unique_ptr<test::RoomServerProcess> server_ =
        std::make_unique<test::RoomServerProcess>(directory_ / "server");
    test::GameSession game_;
};

TEST_F(ManagerNetworkTest, LeavingRestoresThePlayersSpeedPhysicsAndModeAndSaysWhy) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    SetPlayersOwnSettings();
    // The stored speed is 0.7 by now, yet play still runs at 1.0. Without this check the restored
    // values below could have been in force all along.
    EXPECT_FLOAT_EQ(game_.host().time.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(game_.host().time.fixedDeltaTime, ManagerNetwork::kOnlinePhysicsStep);
    EXPECT_EQ(game_.host().FindObjectOfType<Brawlmere::ManagerGameplay>()->gameMode,
              ManagerNetwork::kOnlineGameMode);

    // No frame runs between this call and the next check, so the restoring has to happen inside
    // Disconnect itself. The second check, after Offline is reached, shows that finishing the
    // disconnect does not overwrite it.
    network().Disconnect();
    // Restored before the disconnect completes.
    ExpectPlayersOwnSettings();
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::Offline); }));
    ExpectPlayersOwnSettings();
    EXPECT_TRUE(game_.host().GetService<engine::NetworkSession>()->offlineMode());
    EXPECT_EQ(network().status(), "You went offline");
    // A leave the player asked for is traced once with its own reason and schedules no reconnect.
    // That is what separates it from the lost server in the next test.
    const auto gone = test::ReadTraceEvents(directory_ / "trace.jsonl", "net_disconnected");
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].at("reason"), "requested");
    EXPECT_TRUE(test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect").empty());
}

TEST_F(ManagerNetworkTest, ALostServerIsShownAndTriedAgainWithGrowingPauses) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    SetPlayersOwnSettings();
    server_->process().Signal(SIGTERM);
    // reconnectAt holds a value once a next try is scheduled, so this waits for the loss to be
    // noticed and not merely for the signal to be sent.
    ASSERT_TRUE(RunUntil([&] { return network().reconnectAt().has_value(); }));
    // The match is kept while the lobby tries to get back into it: the online settings hold,
    // and the waiting panel says what goes on.
    EXPECT_TRUE(network().rejoining());
    // The player's 0.015 is already in the store, so a client that treated the loss as a leave
    // would show it here.
    EXPECT_FLOAT_EQ(game_.host().time.fixedDeltaTime, ManagerNetwork::kOnlinePhysicsStep);
    EXPECT_TRUE(network().waitingUI->activeSelf());
    EXPECT_NE(network().status().find("Trying again in 1 s (attempt 1)"), std::string::npos)
        << network().status();
    // Nobody answers the next tries: they come 1, then 2 seconds apart, never in a tight loop.
    ASSERT_TRUE(RunUntil(
        [&] { return test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect").size() >= 2; },
        20.0));
    // The first two reconnect events carry delays of 1.0 and 2.0, and the second is numbered
    // attempt 2, so attempts count from 1 as in the status text.
    const auto tries = test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect");
    EXPECT_EQ(tries[0].at("delay"), 1.0);
    EXPECT_EQ(tries[1].at("delay"), 2.0);
    EXPECT_EQ(tries[1].at("attempt"), 2);
}

TEST_F(ManagerNetworkTest, TheNoNetworkWindowFreezesPlayAndNeverResumesUnderThePauseMenu) {
    engine::Host& host = game_.host();
    // A few frames let the game build its objects; the checker is looked up only afterwards.
    game_.Frames(5);
    auto* checker = host.FindObjectOfType<Brawlmere::InternetConnectionChecker>();
    ASSERT_TRUE(checker);
    bool reachable = false;
    // The probe reads the local variable by reference, so assigning to reachable is all it takes
    // to cut or restore the network in the steps below.
    checker->networkProbe = [&] { return reachable; };
    // In the demo nothing shows, online-only or not.
    game_.Frames(10);
    EXPECT_FALSE(checker->MissingInternetConnectionObject->activeSelf());
    game_.store().SetInt(Brawlmere::SettingsFromJsonKeys::kOnlineOnly, 1);
    // Leaving the demo and the online-only setting are switched together, and the window is
    // expected within two frames of that.
    host.FindObjectOfType<Brawlmere::ManagerGameplay>()->isDemo = false;
    // A scale that is neither 0 nor 1 shows later that the window gives back what it found and
    // does not simply reset to normal speed.
    host.time.timeScale = 0.8f;
    game_.Frames(2);
    ASSERT_TRUE(checker->MissingInternetConnectionObject->activeSelf());
    EXPECT_EQ(host.time.timeScale, 0.0f);
    reachable = true;
    // A little over a second lets the checker probe again. The time scale is 0 during this wait,
    // so the window can close only if the checker's waiting does not depend on scaled time.
    game_.Seconds(1.1);
    EXPECT_FALSE(checker->MissingInternetConnectionObject->activeSelf());
    EXPECT_FLOAT_EQ(host.time.timeScale, 0.8f);

    // Closed while the pause menu holds the game: it stays paused.
    reachable = false;
    game_.Seconds(1.1);
    ASSERT_TRUE(checker->MissingInternetConnectionObject->activeSelf());
    // The lookup passes true because the pause menu is inactive until now. It is switched on under
    // the open window, so two things hold the game when the network returns.
    host.FindObjectOfType<Brawlmere::UIPause>(true)->gameObject().SetActive(true);
    reachable = true;
    game_.Seconds(1.1);
    EXPECT_FALSE(checker->MissingInternetConnectionObject->activeSelf());
    EXPECT_EQ(host.time.timeScale, 0.0f);
    const auto flips = test::ReadTraceEvents(directory_ / "trace.jsonl", "connectivity");
    // Events mark changes, not probes: reachable goes false, true, false, true over the test,
    // which gives four events however many times the probe was asked.
    ASSERT_EQ(flips.size(), 4u);
    EXPECT_EQ(flips[0].at("reachable"), false);
    EXPECT_EQ(flips[1].at("reachable"), true);
}

TEST_F(ManagerNetworkTest, AServerRestartedOnItsPortSeatsTheClientInItsRoomAgain) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    // Both values are read now because the server object is about to be replaced and the scene
    // could change during the rejoin.
    const int port = server_->port();
    const int arena = Brawlmere::CurrentSceneIndex(game_.host());
    server_->process().Signal(SIGTERM);
    // The old process must have exited before its successor is started on the same port. Assigning
    // to server_ alone would not ensure this, since the new server is constructed before the old
    // object is destroyed.
    ASSERT_EQ(server_->process().Wait(std::chrono::seconds(5)), 0);
    ASSERT_TRUE(RunUntil([&] { return network().reconnectAt().has_value(); }));
    // The same address again, but a server that knows nothing of the seat: the room is taken up
    // again by its name.
    server_ = std::make_unique<test::RoomServerProcess>(directory_ / "again",
                                                        std::vector<std::string>{}, port);
    ASSERT_EQ(server_->port(), port);
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }, 20.0));
    EXPECT_FALSE(network().rejoining());
    const auto joined = test::ReadTraceEvents(directory_ / "trace.jsonl", "room_joined");
    // One join from the start of the test and one after the restart. The second must be marked as
    // rejoined, so the client did not treat it as a first visit.
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[1].at("room"), "solo");
    EXPECT_EQ(joined[1].at("rejoined"), true);
    EXPECT_EQ(joined[1].at("l"), joined[0].at("l"));
    // Never sent to offline play on the way: the arena stayed.
    EXPECT_EQ(Brawlmere::CurrentSceneIndex(game_.host()), arena);
    EXPECT_TRUE(test::ReadTraceEvents(directory_ / "trace.jsonl", "rejoin_failed").empty());
    // This reads the new server's trace, not the game's. Its single refusal, seat_gone, shows the
    // order of the recovery: the client first asks for its old seat, is turned down, and then
    // joins the room by name. The client does not count that refusal as a failed rejoin, as its
    // own trace shows above.
    const auto failed = test::ReadTraceEvents(server_->tracePath(), "join_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].at("reason"), "seat_gone");
}

TEST_F(ManagerNetworkTest, ARoomNotGotBackInTimeEndsInOfflinePlayWithTheReasonShown) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    // Shortened so that the window runs out during the test. The pauses of 1 and 2 seconds before
    // the first two tries already take 3 of these 5 seconds, and the failed connect uses up the
    // rest.
    network().rejoinWindowSeconds = 5.0;
    SetPlayersOwnSettings();
    server_->process().Signal(SIGTERM);
    // Waiting for rejoining to become true comes first. Straight after the signal the loss has not
    // been noticed yet, and the wait for false on the next line would succeed at once.
    ASSERT_TRUE(RunUntil([&] { return network().rejoining(); }));
    ASSERT_TRUE(RunUntil([&] { return !network().rejoining(); }, 20.0));
    // The first try failed after the transport's connect time; the next would come too late.
    EXPECT_EQ(network().state(), OnlineState::Offline);
    EXPECT_TRUE(game_.host().GetService<engine::NetworkSession>()->offlineMode());
    ExpectPlayersOwnSettings();
    EXPECT_EQ(network().notice(),
              "Could not get back into the match. The server did not answer in time");
    EXPECT_TRUE(network().notice() == network().status());
    const auto failed = test::ReadTraceEvents(directory_ / "trace.jsonl", "rejoin_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].at("reason"), "window_over");
    EXPECT_EQ(test::ReadTraceEvents(directory_ / "trace.jsonl", "reconnect").size(), 1u);
    // Nothing tries again behind the player's back.
    game_.Seconds(3.0);
    EXPECT_EQ(network().state(), OnlineState::Offline);
    network().DismissNotice();
    EXPECT_TRUE(network().notice().empty());
}

TEST_F(ManagerNetworkTest, TheOtherPlayersDropAndReturnShowOnTheWaitingPanel) {
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    test::EnetTestClient other;
    ASSERT_TRUE(other.Connect(server_->port()));
    using engine::protocol::MessageType;
    // Two clients need servicing at once: the game advances through RunUntil, and the hand-driven
    // client is polled inside the condition. A plain RunUntil would leave the second client's
    // messages unread.
    auto serviceBoth = [&](const std::function<bool()>& done, double seconds) {
        return RunUntil(
            [&] {
                other.Service(1);
                return done();
            },
            seconds);
    };
    // The join request goes out only after the server's first message has been received.
    ASSERT_TRUE(serviceBoth([&] { return !other.received().empty(); }, 5.0));
    other.Send(engine::protocol::WriteJoinOrCreate(
        "solo", 2, engine::protocol::kFlagOpen | engine::protocol::kFlagVisible, {}));
    std::optional<engine::protocol::Message> seat;
    ASSERT_TRUE(serviceBoth(
        [&] {
            // A zero timeout makes this a poll, so the game's frames are not held up. Once a seat
            // is found it is kept, and later checks do not overwrite it.
            if (!seat) seat = other.WaitFor(MessageType::Joined, 0);
            return seat.has_value();
        },
        5.0));
    // The token outlives the connection it was given on: a different client object presents it
    // later to claim the same actor number.
    const engine::protocol::RejoinToken token = seat->rejoin;
    const int actor = seat->actor;
    // The waiting panel goes down as a fight would take it.
    network().waitingUI->SetActive(false);
    // Both objects are hidden by hand, so finding them active after the drop proves that the drop
    // showed them.
    network().cancelUI->SetActive(false);

    other.Vanish();
    // awayActor gives the number of the player who dropped and goes back to 0 on their return, so
    // it serves as the signal for both halves of the test.
    ASSERT_TRUE(serviceBoth([&] { return network().awayActor() == actor; }, 15.0));
    EXPECT_TRUE(network().waitingUI->activeSelf());
    EXPECT_TRUE(network().cancelUI->activeSelf());
    EXPECT_EQ(network().status(),
              "Your opponent lost the connection.\nWaiting for them to come back…");

    test::EnetTestClient back;
    ASSERT_TRUE(back.ConnectAndWelcome(server_->port()));
    // A rejoin message with the old token is sent in place of a second join request, so the
    // returning client takes its former seat and not a new one.
    back.Send(engine::protocol::WriteRejoin(token));
    ASSERT_TRUE(serviceBoth(
        [&] {
            back.Service(1);
            return network().awayActor() == 0;
        },
        5.0));
    EXPECT_EQ(network().status(), "Your opponent is back");
    EXPECT_TRUE(network().waitingUI->activeSelf());
    // A moment later the panel is as the fight had it.
    game_.Seconds(ManagerNetwork::kPartnerBackSeconds + 0.1);
    // The panel was hidden before the drop, so hidden is the state to return to. The room itself
    // was kept throughout.
    EXPECT_FALSE(network().waitingUI->activeSelf());
    EXPECT_EQ(network().state(), OnlineState::InRoom);
    const auto away = test::ReadTraceEvents(directory_ / "trace.jsonl", "player_away");
    const auto returned = test::ReadTraceEvents(directory_ / "trace.jsonl", "player_back");
    ASSERT_EQ(away.size(), 1u);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(away[0].at("actor"), actor);
    EXPECT_EQ(returned[0].at("actor"), actor);
    // Being away and leaving are separate events: one drop with a return gives one player_away,
    // one player_back and no player_left.
    EXPECT_TRUE(test::ReadTraceEvents(directory_ / "trace.jsonl", "player_left").empty());
}

TEST_F(ManagerNetworkTest, JoiningPutsThePauseMenuAwayButNotTheNoNetworkWindow) {
    engine::Host& host = game_.host();
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    auto* ui = host.FindObjectOfType<Brawlmere::ManagerUserInterface>();
    auto* time = host.FindObjectOfType<Brawlmere::ManagerTime>();
    auto* checker = host.FindObjectOfType<Brawlmere::InternetConnectionChecker>();
    ASSERT_TRUE(ui && time && checker);
    // Cancel drops back to the lobby without a frame being run. From there the test chooses the
    // moment of each join, so it can set up what holds the game beforehand.
    network().Cancel();
    ASSERT_EQ(network().state(), OnlineState::Lobby);

    // The pause menu holds the game: joining a room ends that pause and plays at the online scale.
    ui->EnablePauseMenu();
    ASSERT_TRUE(time->isPaused);
    network().JoinToRoom();
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    EXPECT_FALSE(ui->uiPause->activeSelf());
    EXPECT_FALSE(time->isPaused);
    EXPECT_FLOAT_EQ(host.time.timeScale, 1.0f);

    // The no-network window holds it: it stays frozen, and the window gives back the online scale.
    network().Cancel();
    // Showing the window freezes the clock at once, with no frame in between. The join that
    // follows must leave that 0 alone.
    checker->MissingInternetConnectionObject->SetActive(true);
    ASSERT_EQ(host.time.timeScale, 0.0f);
    network().JoinToRoom();
    ASSERT_TRUE(RunUntil([&] { return InState(OnlineState::InRoom); }));
    EXPECT_EQ(host.time.timeScale, 0.0f);
    // The window was opened in the lobby but closes in a room, so the scale it gives back has to
    // be the online 1.0.
    checker->MissingInternetConnectionObject->SetActive(false);
    EXPECT_FLOAT_EQ(host.time.timeScale, 1.0f);

    // Leaving under the pause menu: the player's speed waits for the menu to let the game go.
    auto& record = Brawlmere::SaveRecord::Of(host);
    record.gameplaySpeed = 0.7f;
    ui->EnablePauseMenu();
    // While the menu is open the restored speed cannot go to the clock, or play would start under
    // it. The clock stays at 0 and 0.7 is put in savedTimeScale instead.
    network().Disconnect();
    EXPECT_EQ(host.time.timeScale, 0.0f);
    EXPECT_FLOAT_EQ(time->savedTimeScale, 0.7f);
}

}  // namespace
