// A region's cluster under a rush of joins: one redis-server, 4 brawlmere-servers sharing their
// rooms through it, N clients (ENet, in this process, spread over threads) each on one of the
// servers, all joining by name at once. A room's two players sit on different servers, so one
// of each pair is redirected and follows. Reports joins a second, the join latency (join sent to
// Joined, a redirect and its new connection included) at p50 and p99, the share redirected, and
// the scripts Redis was sent per join (every one in the joins' window, heartbeats and room
// refreshes included).
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/room_server_bench_support.hpp"
#include "engine/net/protocol.hpp"
#include "support/redis_server_process.hpp"

namespace {

namespace protocol = engine::protocol;
using bench::Now;
using bench::Percentile;

constexpr int kServers = 4;
constexpr int kClientThreads = 4;
constexpr int kSocketBufferBytes = 4 * 1024 * 1024;

// Scripts Redis was sent so far (INFO commandstats' eval calls; what the scripts call inside is
// not counted); -1 without an answer.
long long ScriptsRun(const test::RedisServerProcess& redis) {
    const std::optional<std::string> text = redis.Query({"INFO", "commandstats"});
    if (!text) return -1;
    const std::string key = "cmdstat_eval:calls=";
    const size_t at = text->find(key);
    return at == std::string::npos ? 0 : std::atoll(text->c_str() + at + key.size());
}

struct Joiner {
    ENetPeer* peer = nullptr;
    int index = 0;
    bool welcomed = false;
    bool redirected = false;
    double sentAt = 0.0;
    double joinedAfter = -1.0;
};

struct JoinThread {
    ENetHost* host = nullptr;
    std::vector<Joiner> joiners;
};

void RunJoiners(JoinThread& self, const std::vector<ENetAddress>& servers,
                const std::atomic<int>& phase, std::atomic<int>& welcomed,
                std::atomic<int>& joined) {
    const uint32_t data =
        protocol::ConnectData(protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
    for (Joiner& j : self.joiners) {
        j.peer = enet_host_connect(self.host, &servers[j.index % kServers], 3, data);
        j.peer->data = &j;
    }
    auto join = [](Joiner& j) {
        std::string room = "c";
        room += std::to_string(j.index / 2);
        const auto m =
            protocol::WriteJoinOrCreate(room, 2, 3, {{"l", engine::NetValue(int32_t{5})}});
        enet_peer_send(j.peer, 0,
                       enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
    };
    bool sent = false;
    while (phase.load() < 2) {
        if (phase.load() == 1 && !sent) {
            sent = true;
            for (Joiner& j : self.joiners) {
                j.sentAt = Now();
                join(j);
            }
        }
        ENetEvent event;
        while (enet_host_service(self.host, &event, 0) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            auto* j = static_cast<Joiner*>(event.peer->data);
            const auto read = protocol::ReadMessage({event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            if (!j || !read.message) continue;
            const protocol::Message& m = *read.message;
            if (m.type == protocol::MessageType::Welcome) {
                if (!j->welcomed) ++welcomed;
                j->welcomed = true;
                if (j->redirected) join(*j);  // on the server the room is on
            } else if (m.type == protocol::MessageType::Redirect) {
                // As the game does: connect there, join once welcomed, leave the first server.
                ENetAddress there{};
                const size_t colon = m.address.rfind(':');
                enet_address_set_host_ip(&there, m.address.substr(0, colon).c_str());
                there.port = static_cast<enet_uint16>(std::atoi(m.address.c_str() + colon + 1));
                enet_peer_disconnect(j->peer, 9);
                event.peer->data = nullptr;
                j->redirected = true;
                j->peer = enet_host_connect(self.host, &there, 3, data);
                j->peer->data = j;
            } else if (m.type == protocol::MessageType::Joined && j->joinedAfter < 0) {
                j->joinedAfter = Now() - j->sentAt;
                ++joined;
            }
        }
        enet_host_flush(self.host);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void BM_ClusterJoin(benchmark::State& state) {
    if (test::RedisServerProcess::Program().empty()) {
        state.SkipWithError("redis-server is not installed (scripts/setup.sh installs it)");
        return;
    }
    enet_initialize();
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::filesystem::path redisDir = bench::BenchDirectory("redis");
        test::RedisServerProcess redis(redisDir);
        std::vector<std::unique_ptr<bench::Server>> servers;
        std::vector<ENetAddress> addresses;
        for (int s = 0; s < kServers; ++s) {
            servers.push_back(std::make_unique<bench::Server>(std::vector<std::string>{
                "--redis", redis.address(), "--public-address", "127.0.0.1:0"}));
            if (servers.back()->port == 0) {
                state.SkipWithError("a server did not start");
                return;
            }
            ENetAddress address{};
            enet_address_set_host_ip(&address, "127.0.0.1");
            address.port = static_cast<enet_uint16>(servers.back()->port);
            addresses.push_back(address);
        }
        std::vector<JoinThread> threads(kClientThreads);
        for (int i = 0; i < clients; ++i) threads[i % kClientThreads].joiners.push_back({});
        for (int t = 0; t < kClientThreads; ++t) {
            JoinThread& thread = threads[static_cast<size_t>(t)];
            for (size_t k = 0; k < thread.joiners.size(); ++k)
                thread.joiners[k].index = static_cast<int>(k) * kClientThreads + t;
            // Room for each client's first connection and the one a redirect makes.
            thread.host = enet_host_create(nullptr, thread.joiners.size() * 2, 3, 0, 0);
            enet_socket_set_option(thread.host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
            enet_socket_set_option(thread.host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
        }
        std::atomic<int> phase{0}, welcomed{0}, joined{0};
        std::vector<std::thread> running;
        for (JoinThread& t : threads)
            running.emplace_back(RunJoiners, std::ref(t), std::cref(addresses), std::cref(phase),
                                 std::ref(welcomed), std::ref(joined));
        auto waitFor = [](auto done, double seconds) {
            const double until = Now() + seconds;
            while (!done() && Now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done();
        };
        const bool connected = waitFor([&] { return welcomed.load() == clients; }, 60.0);
        // Every server has beaten once, so each sees the others alive.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const long long commandsBefore = ScriptsRun(redis);
        const double start = Now();
        phase = connected ? 1 : 2;
        const bool allJoined = waitFor([&] { return joined.load() == clients; }, 30.0);
        const double took = Now() - start;
        const long long commandsAfter = ScriptsRun(redis);
        phase = 2;
        for (std::thread& t : running) t.join();
        std::vector<double> latencies;
        int redirected = 0;
        for (JoinThread& t : threads) {
            for (const Joiner& j : t.joiners) {
                if (j.joinedAfter >= 0) latencies.push_back(j.joinedAfter);
                redirected += j.redirected;
            }
            enet_host_destroy(t.host);
        }
        if (!connected || !allJoined) {
            state.SkipWithError(!connected ? "not every client connected"
                                           : "not every client joined");
            return;
        }
        state.counters["joins_per_s"] = static_cast<double>(clients) / took;
        state.counters["join_p50_ms"] = 1000.0 * Percentile(latencies, 0.5);
        state.counters["join_p99_ms"] = 1000.0 * Percentile(latencies, 0.99);
        state.counters["redirected_percent"] = 100.0 * redirected / clients;
        // Each is one command of a pipeline: at most one round trip, often less.
        state.counters["redis_scripts_per_join"] =
            static_cast<double>(commandsAfter - commandsBefore) / clients;
        redis.Stop();
        std::filesystem::remove_all(redisDir);
    }
}

BENCHMARK(BM_ClusterJoin)
    ->Arg(400)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
