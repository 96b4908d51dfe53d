#pragma once
// A headless game client run by a test against the room server on a free port: a returning
// player's data directory, --online to 127.0.0.1:PORT, a room, a trace; stopped by its pid.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.hpp"

namespace test {

// The trace's lines so far; a line still being written is left for the next look.
inline std::vector<nlohmann::json> TraceSoFar(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

inline std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines,
                                          const char* event) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines)
        if (line.at("event") == event) found.push_back(line);
    return found;
}

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class OnlineGameClient {
public:
    OnlineGameClient(const std::filesystem::path& directory, int port, const char* room, int seed,
                     std::vector<std::string> extra = {}, int frames = 3000,
                     const std::string& moreInts = {})
        : trace_(directory / "trace.jsonl") {
        std::filesystem::create_directories(directory / "data");
        // A returning player; `moreInts` adds preference ints (", \"Selected B Item\": 3").
        std::ofstream(directory / "data" / "prefs.json")
            << R"({"int": {"result_gdpr": 1, "result_gdpr_sdk": 0, "Saw Tutorial": 1)" << moreInts
            << R"(}, "float": {}, "string": {}})";
        std::vector<std::string> args{"--headless",
                                      "--data-dir",
                                      (directory / "data").string(),
                                      "--fixed-dt",
                                      "0.02",
                                      "--frames",
                                      std::to_string(frames),
                                      "--seed",
                                      std::to_string(seed),
                                      "--online",
                                      "127.0.0.1:" + std::to_string(port),
                                      "--room",
                                      room,
                                      "--trace",
                                      trace_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        process_ = std::make_unique<ChildProcess>(BRAWLMERE_GAME_PATH, args,
                                                  (directory / "log.txt").string());
    }
    std::vector<nlohmann::json> trace() const { return TraceSoFar(trace_); }
    ChildProcess& process() { return *process_; }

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
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace test
