#pragma once
// The region's shared room directory in Redis, for several servers that act as one. Talked to
// on its own thread: the server loop only queues work and picks up answers, so a slow or absent
// Redis never holds up a relay. Keys and their expiry: docs/room_server.md.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/protocol.hpp"
#include "server/lobby.hpp"

namespace brawlmere_server {

// A server's heartbeat lives this long, and a room's entry this long, unless refreshed.
constexpr int kServerEntryMs = 3000;
constexpr int kRoomEntryMs = 6000;
// How often the server beats, and rewrites every room it holds.
constexpr double kHeartbeatSeconds = 1.0;
constexpr double kRoomRefreshSeconds = 2.0;
// A join waiting on the directory is refused after this long (a slow Redis).
constexpr double kDirectoryAnswerSeconds = 1.0;
// Redis may take this long over one command before the connection counts as lost.
constexpr int kRedisTimeoutMs = 500;
// Reconnects back off from the first to the last delay, doubling.
constexpr double kRedisRetryFirstSeconds = 0.25;
constexpr double kRedisRetryLastSeconds = 5.0;

class RoomDirectory {
public:
    enum class Outcome {
        Mine,         // the name is this server's (claimed now or before)
        Elsewhere,    // on `server`, whose heartbeat is alive
        None,         // no open room elsewhere
        Unavailable,  // Redis is unreachable or slow
    };
    struct Answer {
        uint64_t request = 0;
        Outcome outcome = Outcome::Unavailable;
        std::string room;
        std::string server;
    };

    // `redis` and `me` are "HOST:PORT"; `me` is the address clients are redirected to.
    RoomDirectory(std::string redis, std::string me, std::string region);
    ~RoomDirectory();
    RoomDirectory(const RoomDirectory&) = delete;
    RoomDirectory& operator=(const RoomDirectory&) = delete;

    // Takes the name for this server unless a live server holds it (atomic across servers).
    void Claim(uint64_t request, const std::string& room);
    // An open room of another live server, picked at random.
    void FindOpen(uint64_t request);
    // Latest state wins; sent as soon as the thread is free.
    void Beat(const engine::protocol::LobbyCounts& own);
    void Put(const RoomSummary& room);
    void Remove(const std::string& room);
    // Takes this server out of the directory (its rooms are removed one by one first).
    void Leave();

    std::vector<Answer> TakeAnswers();
    bool up() const { return up_.load(); }
    // The other live servers' counts, summed, from the last heartbeat; zero while down.
    engine::protocol::LobbyCounts othersCounts() const;
    uint64_t commandsSent() const { return commands_.load(); }

private:
    struct Request {
        uint64_t id = 0;
        bool claim = false;
        std::string room;
    };
    struct Work {
        std::vector<Request> requests;
        std::optional<engine::protocol::LobbyCounts> beat;
        std::map<std::string, RoomSummary> puts;
        std::set<std::string> removes;
        bool leave = false;
        bool empty() const {
            return requests.empty() && !beat && puts.empty() && removes.empty() && !leave;
        }
    };

    void Loop();
    bool Connect();
    void Lost(std::string why);
    void Do(Work& work);
    std::string Key(std::string_view kind, std::string_view name = {}) const;

    const std::string redis_;
    const std::string me_;
    const std::string prefix_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Work work_;
    std::vector<Answer> answers_;
    engine::protocol::LobbyCounts others_;
    bool stop_ = false;
    std::atomic<bool> up_{false};
    std::atomic<uint64_t> commands_{0};

    // The thread's own.
    struct Context;
    Context* context_ = nullptr;
    bool saidLost_ = false;  // each change of state is logged once
    bool saidConnected_ = false;
    std::set<std::string> saidShared_;  // rooms already logged as held by two servers
    double retryDelay_ = kRedisRetryFirstSeconds;
    std::thread thread_;  // last: starts once the rest is set up
};

// "HOST:PORT" with a printable host and a port 1..65535: what a redirect may name.
bool IsServerAddress(std::string_view text);

}  // namespace brawlmere_server
