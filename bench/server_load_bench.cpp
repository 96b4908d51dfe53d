// The room server under load: N clients (ENet, in this process, on 127.0.0.1) in N/2 rooms, each
// sending 30 small reliable packets a second to its partner through a real brawlmere-server.
// Reports the server's share of one core, packets relayed a second, and the latency the relay
// adds (send to partner's receive, minus the same over a direct loopback ENet link) at p50/p99.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/net_packet.hpp"
#include "engine/net/protocol.hpp"

extern char** environ;

namespace {

namespace protocol = engine::protocol;
using Clock = std::chrono::steady_clock;

constexpr double kSendsPerSecond = 30.0;
constexpr double kWarmSeconds = 2.0;
constexpr double kMeasureSeconds = 8.0;
constexpr int kClientHosts = 8;

double Now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::vector<uint8_t> StampedRelay(double sentAt) {
    const auto micros = static_cast<int64_t>(sentAt * 1e6);
    return protocol::WriteRelay(
        engine::WritePacket(
            engine::RemoteCall{engine::MakeViewId(1, 1),
                               "AimAt",
                               {engine::NetValue(static_cast<int32_t>(micros & 0xFFFFFFFF)),
                                engine::NetValue(static_cast<int32_t>(micros >> 32))}})
            .bytes);
}

double StampOf(std::span<const uint8_t> packet) {
    const auto read = engine::ReadPacket(packet);
    const auto* call = std::get_if<engine::RemoteCall>(&read.message);
    if (!call || call->arguments.size() != 2) return 0.0;
    const auto lo = static_cast<uint32_t>(call->arguments[0].Or(int32_t{0}));
    const auto hi = static_cast<int64_t>(call->arguments[1].Or(int32_t{0}));
    return static_cast<double>(hi << 32 | lo) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

double CpuSeconds(pid_t pid) {
    std::string path = "/proc/";
    path += std::to_string(pid);
    path += "/stat";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Server {
    pid_t pid = -1;
    int port = 0;
    std::filesystem::path dir;
    Server() {
        std::string name = "brawlmere-load-";
        name += std::to_string(getpid());
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(dir);
        const std::string portFile = (dir / "port").string();
        std::filesystem::remove(portFile);
        std::vector<std::string> args{BRAWLMERE_SERVER_PATH,
                                      "--port",
                                      "0",
                                      "--port-file",
                                      portFile,
                                      "--max-peers",
                                      "4095",
                                      "--max-peers-per-address",
                                      "4095",
                                      "--max-connects-per-address",
                                      "1000000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ);
        for (int i = 0; i < 1000 && port == 0; ++i) {
            std::ifstream in(portFile);
            if (!(in >> port)) port = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(dir);
    }
};

struct Client {
    ENetPeer* peer = nullptr;
    bool welcomed = false;
    int players = 0;
    double nextSend = 0.0;
};

// One-way latency over a direct loopback ENet link, the floor the relay is measured against.
std::pair<double, double> DirectLatency() {
    ENetAddress any{};
    enet_address_set_host_ip(&any, "127.0.0.1");
    ENetHost* server = enet_host_create(&any, 1, 3, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(server->socket, &bound);
    ENetHost* client = enet_host_create(nullptr, 1, 3, 0, 0);
    ENetPeer* peer = enet_host_connect(client, &bound, 3, 0);
    ENetEvent event;
    std::vector<double> latencies;
    bool connected = false;
    const double until = Now() + 5.0;
    double nextSend = 0.0;
    int sent = 0;
    while (Now() < until && latencies.size() < 300) {
        while (enet_host_service(client, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        while (enet_host_service(server, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                latencies.push_back(
                    Now() - StampOf({event.packet->data + 1, event.packet->dataLength - 1}));
                enet_packet_destroy(event.packet);
            }
        if (connected && Now() >= nextSend && sent < 300) {
            const auto m = StampedRelay(Now());
            enet_peer_send(peer, 1,
                           enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
            enet_host_flush(client);
            nextSend = Now() + 0.005;
            ++sent;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
    return {Percentile(latencies, 0.5), Percentile(latencies, 0.99)};
}

void BM_ServerLoad(benchmark::State& state) {
    enet_initialize();
    const int clients = static_cast<int>(state.range(0));
    const auto [directP50, directP99] = DirectLatency();
    for (auto _ : state) {
        Server server;
        if (server.port == 0) {
            state.SkipWithError("the server did not start");
            return;
        }
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(server.port);
        std::vector<ENetHost*> hosts;
        for (int h = 0; h < kClientHosts; ++h)
            hosts.push_back(enet_host_create(
                nullptr, static_cast<size_t>(clients / kClientHosts + 1), 3, 0, 0));
        std::vector<Client> all(static_cast<size_t>(clients));
        const uint32_t data =
            protocol::ConnectData(protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
        for (int i = 0; i < clients; ++i) {
            all[i].peer = enet_host_connect(hosts[i % kClientHosts], &address, 3, data);
            all[i].peer->data = &all[i];
        }
        std::vector<double> latencies;
        bool measuring = false;
        auto service = [&] {
            ENetEvent event;
            for (ENetHost* host : hosts) {
                while (enet_host_service(host, &event, 0) > 0) {
                    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                    auto* client = static_cast<Client*>(event.peer->data);
                    const auto read =
                        protocol::ReadMessage({event.packet->data, event.packet->dataLength});
                    if (read.message) {
                        const auto& m = *read.message;
                        if (m.type == protocol::MessageType::Welcome) client->welcomed = true;
                        if (m.type == protocol::MessageType::Joined)
                            client->players = static_cast<int>(m.actors.size());
                        if (m.type == protocol::MessageType::PlayerJoined) ++client->players;
                        if (m.type == protocol::MessageType::Relayed && measuring)
                            latencies.push_back(Now() - StampOf(m.payload));
                    }
                    enet_packet_destroy(event.packet);
                }
                enet_host_flush(host);
            }
        };
        auto waitFor = [&](auto done) {
            const double until = Now() + 60.0;
            while (!done() && Now() < until) {
                service();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            return done();
        };
        if (!waitFor([&] {
                return std::all_of(all.begin(), all.end(),
                                   [](const Client& c) { return c.welcomed; });
            })) {
            state.SkipWithError("not every client connected");
            return;
        }
        for (int i = 0; i < clients; ++i) {
            std::string room = "r";
            room += std::to_string(i / 2);
            const auto m =
                protocol::WriteJoinOrCreate(room, 2, 3, {{"l", engine::NetValue(int32_t{5})}});
            enet_peer_send(all[i].peer, 0,
                           enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
        }
        if (!waitFor([&] {
                return std::all_of(all.begin(), all.end(),
                                   [](const Client& c) { return c.players == 2; });
            })) {
            state.SkipWithError("not every room filled");
            return;
        }
        std::mt19937 random(7);
        const double start = Now();
        for (Client& c : all)
            c.nextSend =
                start + std::uniform_real_distribution<double>(0, 1 / kSendsPerSecond)(random);
        double cpuAtStart = 0.0;
        while (Now() < start + kWarmSeconds + kMeasureSeconds) {
            const double now = Now();
            if (!measuring && now >= start + kWarmSeconds) {
                measuring = true;
                cpuAtStart = CpuSeconds(server.pid);
            }
            for (Client& c : all) {
                if (now < c.nextSend) continue;
                c.nextSend += 1.0 / kSendsPerSecond;
                const auto m = StampedRelay(Now());
                enet_peer_send(c.peer, 1,
                               enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
            }
            service();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double cpu = CpuSeconds(server.pid) - cpuAtStart;
        for (ENetHost* host : hosts) enet_host_destroy(host);
        state.counters["server_cpu_percent"] = 100.0 * cpu / kMeasureSeconds;
        state.counters["relayed_per_s"] = static_cast<double>(latencies.size()) / kMeasureSeconds;
        state.counters["added_p50_ms"] = 1000.0 * (Percentile(latencies, 0.5) - directP50);
        state.counters["added_p99_ms"] = 1000.0 * (Percentile(latencies, 0.99) - directP99);
        state.counters["direct_p50_ms"] = 1000.0 * directP50;
    }
}

BENCHMARK(BM_ServerLoad)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
