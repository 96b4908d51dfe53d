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
#include "support/room_server_process.hpp"
#include "support/temp_directory.hpp"

namespace {

// The trace's lines so far; a line still being written is left for the next look.
std::vector<nlohmann::json> TraceSoFar(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines, const char* event) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines)
        if (line.at("event") == event) found.push_back(line);
    return found;
}

class GameClient {
public:
    GameClient(const std::filesystem::path& directory, int port, const char* room, int seed,
               std::vector<std::string> extra = {})
        : trace_(directory / "trace.jsonl") {
        std::filesystem::create_directories(directory / "data");
        std::ofstream(directory / "data" / "prefs.json")
            << R"({"int": {"result_gdpr": 1, "result_gdpr_sdk": 0, "Saw Tutorial": 1}, )"
               R"("float": {}, "string": {}})";
        std::vector<std::string> args{"--headless",
                                      "--data-dir",
                                      (directory / "data").string(),
                                      "--fixed-dt",
                                      "0.02",
                                      "--frames",
                                      "3000",
                                      "--seed",
                                      std::to_string(seed),
                                      "--online",
                                      "127.0.0.1:" + std::to_string(port),
                                      "--room",
                                      room,
                                      "--trace",
                                      trace_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        process_ = std::make_unique<test::ChildProcess>(BRAWLMERE_GAME_PATH, args,
                                                        (directory / "log.txt").string());
    }
    std::vector<nlohmann::json> trace() const { return TraceSoFar(trace_); }
    test::ChildProcess& process() { return *process_; }

    // In the room with the other player: the room it joined, its actor and the master.
    struct Seat {
        std::string room;
        int actor = 0;
        int master = 0;
        int players = 0;
    };
    std::optional<Seat> seat() const {
        const auto lines = trace();
        const auto joined = Events(lines, "room_joined");
        if (joined.empty()) return std::nullopt;
        Seat seat{joined.back().at("room"), joined.back().at("actor"), joined.back().at("master"),
                  joined.back().at("players")};
        seat.players += static_cast<int>(Events(lines, "player_joined").size());
        return seat;
    }

private:
    std::filesystem::path trace_;
    std::unique_ptr<test::ChildProcess> process_;
};

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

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

}  // namespace
