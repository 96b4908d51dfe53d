// Two headless game clients meet in a room of the real server, and one of them vanishing is seen
// by the other.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.hpp"
#include "support/online_game_client.hpp"
#include "support/redis_server_process.hpp"
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"
#include "support/wait_until.hpp"

namespace {

using test::Events;
using test::WaitUntil;
using GameClient = test::OnlineGameClient;

TEST(OnlineRoom, TwoClientsMeetInOneRoomAndTheSurvivorBecomesMaster) {
    test::TempDirectory directory;
    // The vanished master's seat is held first (15 s in play, 2 s here).
    test::RoomServerProcess server(directory / "server", {"--seat-hold", "2"});
    ASSERT_GT(server.port(), 0);
    GameClient a(directory / "a", server.port(), "duel", 1);
    GameClient b(directory / "b", server.port(), "duel", 2);

    auto bothSeated = [&] {
        auto sa = a.seat(), sb = b.seat();
        return sa && sb && sa->players == 2 && sb->players == 2;
    };
    ASSERT_TRUE(WaitUntil(bothSeated, std::chrono::seconds(30)));
    const GameClient::Seat sa = *a.seat(), sb = *b.seat();
    EXPECT_EQ(sa.room, "duel");
    EXPECT_EQ(sb.room, "duel");
    EXPECT_NE(sa.actor, sb.actor);
    EXPECT_EQ(sa.master, sb.master) << "one master for the room";
    for (const GameClient* client : {&a, &b}) {
        const auto states = Events(client->trace(), "online_state");
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.back().at("state"), "in_room");
        EXPECT_EQ(Events(client->trace(), "net_connected").size(), 1u);
    }

    // The master vanishes without a word; the server notices and the other takes over.
    GameClient& master = sa.actor == sa.master ? a : b;
    GameClient& other = sa.actor == sa.master ? b : a;
    const int survivor = sa.actor == sa.master ? sb.actor : sa.actor;
    master.process().Signal(SIGKILL);
    master.process().Wait(std::chrono::seconds(5));
    ASSERT_TRUE(WaitUntil([&] { return !Events(other.trace(), "master_changed").empty(); },
                          std::chrono::seconds(30)));
    const auto lines = other.trace();
    const auto left = Events(lines, "player_left");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("actor"), sa.master);
    // Away first, while its seat was held; it never came back.
    const auto away = Events(lines, "player_away");
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].at("actor"), sa.master);
    EXPECT_LT(away[0].at("frame"), left[0].at("frame"));
    EXPECT_TRUE(Events(lines, "player_back").empty());
    EXPECT_EQ(Events(lines, "master_changed")[0].at("actor"), survivor);

    other.process().Signal(SIGTERM);
    EXPECT_EQ(other.process().Wait(std::chrono::seconds(10)), 0);
}

TEST(OnlineRoom, TwoClientsMeetOverALossyLaggyNetwork) {
    test::TempDirectory directory;
    const std::string faults = "loss=0.15,latency=60,jitter=30,dup=0.05,seed=";
    test::RoomServerProcess server(directory / "server", {"--net-faults", faults + "1"});
    ASSERT_GT(server.port(), 0);
    GameClient a(directory / "a", server.port(), "storm", 1, {"--net-faults", faults + "2"});
    GameClient b(directory / "b", server.port(), "storm", 2, {"--net-faults", faults + "3"});
    auto bothSeated = [&] {
        auto sa = a.seat(), sb = b.seat();
        return sa && sb && sa->players == 2 && sb->players == 2;
    };
    ASSERT_TRUE(WaitUntil(bothSeated, std::chrono::seconds(30)));
    EXPECT_EQ(a.seat()->master, b.seat()->master);
    EXPECT_NE(a.seat()->actor, b.seat()->actor);
    for (GameClient* client : {&a, &b}) {
        EXPECT_EQ(Events(client->trace(), "net_connected").size(), 1u) << "never lost";
        client->process().Signal(SIGTERM);
        EXPECT_EQ(client->process().Wait(std::chrono::seconds(10)), 0);
    }
}

// In the fight suite for its time limit: the clients fight once they meet.
TEST(OnlineFight, TwoClientsOnTwoServersOfAClusterMeetByNameAndFightOnWithoutRedis) {
    if (test::RedisServerProcess::Program().empty())
        GTEST_SKIP() << "redis-server is not installed (scripts/setup.sh installs it)";
    test::TempDirectory directory;
    test::RedisServerProcess redis(directory / "redis");
    ASSERT_TRUE(redis.Answers());
    std::vector<std::unique_ptr<test::RoomServerProcess>> servers;
    for (const char* name : {"server0", "server1"}) {
        servers.push_back(std::make_unique<test::RoomServerProcess>(
            directory / name, std::vector<std::string>{"--redis", redis.address(),
                                                       "--public-address", "127.0.0.1:0"}));
        ASSERT_GT(servers.back()->port(), 0);
    }
    const std::string first = "127.0.0.1:" + std::to_string(servers[0]->port());
    ASSERT_TRUE(WaitUntil(
        [&] {
            return redis.Query({"EXISTS", "brawlmere:-:server:" + first}) == "1" &&
                   redis.Query({"EXISTS", "brawlmere:-:server:127.0.0.1:" +
                                              std::to_string(servers[1]->port())}) == "1";
        },
        std::chrono::seconds(5)));
    // Autoplayed shotguns, so the fight they meet for ends in seconds.
    const std::string shotgun = R"(, "Selected B Item": 3)";
    GameClient a(directory / "a", servers[0]->port(), "duel", 1, {"--autoplay"}, 100000, shotgun);
    ASSERT_TRUE(WaitUntil([&] { return a.seat().has_value(); }, std::chrono::seconds(30)));
    GameClient b(directory / "b", servers[1]->port(), "duel", 2, {"--autoplay"}, 100000, shotgun);
    auto bothSeated = [&] {
        auto sa = a.seat(), sb = b.seat();
        return sa && sb && sa->players == 2 && sb->players == 2;
    };
    ASSERT_TRUE(WaitUntil(bothSeated, std::chrono::seconds(30)));
    EXPECT_EQ(b.seat()->room, "duel");
    EXPECT_EQ(a.seat()->master, b.seat()->master) << "one room, one master";
    EXPECT_NE(a.seat()->actor, b.seat()->actor);
    // The redirect happened inside the join: b connected once, joined once, never failed.
    const auto lines = b.trace();
    EXPECT_EQ(Events(lines, "net_connected").size(), 1u);
    EXPECT_TRUE(Events(lines, "room_join_failed").empty());
    EXPECT_TRUE(Events(lines, "net_disconnected").empty());

    // The room lives on one server: with the directory gone the fight goes on to its end, and
    // both sides agree who won it.
    redis.Stop();
    const auto decided = [](const GameClient& c) { return Events(c.trace(), "fight_decided"); };
    const bool fought = WaitUntil([&] { return !decided(a).empty() && !decided(b).empty(); },
                                  std::chrono::seconds(120));
    for (GameClient* client : {&a, &b}) {
        client->process().Signal(SIGTERM);
        EXPECT_EQ(client->process().Wait(std::chrono::seconds(10)), 0);
    }
    ASSERT_TRUE(fought) << "one fight on both clients";
    // Each side's own fighter is its left one: one side's winner is the other's loser.
    EXPECT_NE(decided(a).front().at("winner"), decided(b).front().at("winner"));
    for (GameClient* client : {&a, &b}) {
        EXPECT_TRUE(Events(client->trace(), "net_disconnected").empty());
        EXPECT_TRUE(Events(client->trace(), "net_rejected").empty());
    }
}

}  // namespace
