// The room server under load: N clients (ENet, in this process, on 127.0.0.1, spread over a few
// threads with their own hosts) in N/2 rooms, each sending 30 small reliable packets a second to
// its partner through a real brawlmere-server, a process of its own.
// BRAWLMERE_LOAD_SERVER=PATH runs another build of the server (to compare before and after).
// Reports the server's share of one core, packets relayed a second, and the latency the relay
// adds (send to partner's receive, minus the same over a direct loopback ENet link) at p50/p99.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/room_server_bench_support.hpp"
#include "engine/net/net_packet.hpp"
#include "engine/net/protocol.hpp"

namespace {

namespace protocol = engine::protocol;
using bench::CpuSeconds;
using bench::Now;
using bench::Percentile;
using bench::Server;
using bench::UdpReceiveOverflows;

// At 30 sends a second each client has one packet due every 33.3 ms, so 200 clients offer the
// server 6000 packets a second.
constexpr double kSendsPerSecond = 30.0;
constexpr double kWarmSeconds = 2.0;
constexpr double kMeasureSeconds = 8.0;
constexpr int kClientThreads = 4;
constexpr int kHostsPerThread = 2;
// A request, not a guarantee: Linux silently caps what a socket gets at the system's own limit for
// socket buffers.
constexpr int kSocketBufferBytes = 4 * 1024 * 1024;

// The send time travels inside the packet, so the receiver needs no table of packets in flight.
// That works because sender and receiver are threads of one process reading the same steady clock.
std::vector<uint8_t> StampedRelay(double sentAt) {
    // Microseconds outgrow 32 bits after about 72 minutes of clock time, so the stamp goes out as
    // two int32 halves. 5000.25 s is 5000250000 us: high half 1, low half 705282704.
    const auto micros = static_cast<int64_t>(sentAt * 1e6);
    return protocol::WriteRelay(
        engine::WritePacket(
            engine::RemoteCall{engine::MakeViewId(1, 1),
                               "AimAt",
                               {engine::NetValue(static_cast<int32_t>(micros & 0xFFFFFFFF)),
                                engine::NetValue(static_cast<int32_t>(micros >> 32))}})
            .bytes);
}

// The inverse of StampedRelay, giving seconds again. Anything but a RemoteCall with two arguments
// yields 0.0.
double StampOf(std::span<const uint8_t> packet) {
    const auto read = engine::ReadPacket(packet);
    const auto* call = std::get_if<engine::RemoteCall>(&read.message);
    if (!call || call->arguments.size() != 2) return 0.0;
    // The low half must pass through uint32_t, or a set top bit would sign-extend over the high
    // half. 3000 s is 3000000000 us, which travels as -1294967296 and becomes 3000000000 again
    // here.
    const auto lo = static_cast<uint32_t>(call->arguments[0].Or(int32_t{0}));
    const auto hi = static_cast<int64_t>(call->arguments[1].Or(int32_t{0}));
    return static_cast<double>(hi << 32 | lo) / 1e6;
}

// Touched only by the thread that runs it. ENet peers point back at it, so the vector holding it
// must not grow or move once connecting has begun.
struct Client {
    ENetPeer* peer = nullptr;
    bool welcomed = false;
    // Set from the actor list when this client joins, then raised by one for each later
    // PlayerJoined. 2 means the room is full.
    int players = 0;
    double nextSend = 0.0;
};

// One-way latency over a direct loopback ENet link, the floor the relay is measured against.
std::pair<double, double> DirectLatency() {
    // Port 0 lets the system choose a free port, which is read back from the socket below before
    // the client connects to it.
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
    // Sending 300 packets 5 ms apart takes about 1.5 s, and the 5 s limit ends the loop if the
    // link never comes up. With no samples both percentiles come back as 0.
    const double until = Now() + 5.0;
    double nextSend = 0.0;
    int sent = 0;
    while (Now() < until && latencies.size() < 300) {
        while (enet_host_service(client, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        while (enet_host_service(server, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // No server has unwrapped this message, so the byte in front of the relayed packet
                // is skipped by hand. RunClients gets the payload already separated by
                // ReadMessage.
                latencies.push_back(
                    Now() - StampOf({event.packet->data + 1, event.packet->dataLength - 1}));
                enet_packet_destroy(event.packet);
            }
        if (connected && Now() >= nextSend && sent < 300) {
            const auto m = StampedRelay(Now());
            enet_peer_send(peer, 1,
                           enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
            // Without the flush the packet would wait for the next pass's service call, and the
            // 200 us sleep would be counted as link latency.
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

// The clients of one thread: their own ENet hosts, serviced by that thread alone, so the
// clients' side keeps up and what is measured is the server.
struct ClientThread {
    std::vector<ENetHost*> hosts;
    std::vector<Client> clients;
    // Written by the owning thread alone and without a lock; the bench reads it, and cpuSeconds,
    // only after joining that thread.
    std::vector<double> latencies;
    double cpuSeconds = 0.0;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The phases every client thread goes through together.
enum Phase : int { kConnecting, kJoining, kSending, kMeasuring, kDone };

// One thread's loop: connect all its clients, then on each pass follow the shared phase, send what
// is due, drain its hosts and sleep briefly. It reports back through welcomed and seated, which
// the bench waits on before moving the phase forward.
void RunClients(ClientThread& self, const ENetAddress& address, int firstClient, int stride,
                const std::atomic<int>& phase, std::atomic<int>& welcomed,
                std::atomic<int>& seated) {
    const uint32_t data =
        protocol::ConnectData(protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0));
    for (size_t i = 0; i < self.clients.size(); ++i) {
        Client& c = self.clients[i];
        // Clients are dealt to the hosts in turn, which keeps each host within the peer count it
        // was created with.
        c.peer = enet_host_connect(self.hosts[i % self.hosts.size()], &address, 3, data);
        // Received events carry only the peer, and this pointer leads from it back to the client.
        c.peer->data = &c;
    }
    bool joined = false, counted = false, started = false;
    int mine = 0;
    std::mt19937 random(static_cast<uint32_t>(firstClient + 7));
    double cpuAtMeasure = 0.0;
    for (;;) {
        const int now_phase = phase.load();
        if (now_phase == kDone) break;
        if (now_phase == kJoining && !joined) {
            joined = true;
            for (size_t i = 0; i < self.clients.size(); ++i) {
                // Clients are numbered across threads. With 4 threads, thread 0 holds 0, 4, 8 and
                // thread 1 holds 1, 5, 9; halving puts 0 and 1 in room r0, so partners run on
                // different threads.
                const int index = firstClient + static_cast<int>(i) * stride;
                std::string room = "r";
                room += std::to_string(index / 2);
                const auto m =
                    protocol::WriteJoinOrCreate(room, 2, 3, {{"l", engine::NetValue(int32_t{5})}});
                enet_peer_send(self.clients[i].peer, 0,
                               enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
            }
        }
        if (now_phase >= kSending && !started) {
            started = true;
            const double start = Now();
            // A random first send within one 33.3 ms interval spreads the clients out; otherwise
            // they would all send in the same burst every time. The seed depends only on the
            // thread's first client, so the offsets repeat from run to run.
            for (Client& c : self.clients)
                c.nextSend =
                    start + std::uniform_real_distribution<double>(0, 1 / kSendsPerSecond)(random);
        }
        // 0.0 stands for "not taken yet", so the reading is made once, on the first pass that sees
        // kMeasuring.
        if (now_phase == kMeasuring && cpuAtMeasure == 0.0) cpuAtMeasure = ThreadCpuSeconds();
        if (started) {
            const double now = Now();
            for (Client& c : self.clients) {
                if (now < c.nextSend) continue;
                // Stepping from the due time rather than from now keeps the average rate: a client
                // that falls behind catches up by one packet a pass.
                c.nextSend += 1.0 / kSendsPerSecond;
                // The clock is read again for each packet, so time spent on the clients earlier in
                // this loop does not count as latency.
                const auto m = StampedRelay(Now());
                enet_peer_send(c.peer, 1,
                               enet_packet_create(m.data(), m.size(), ENET_PACKET_FLAG_RELIABLE));
            }
        }
        ENetEvent event;
        for (ENetHost* host : self.hosts) {
            while (enet_host_service(host, &event, 0) > 0) {
                // Only receive events carry a packet that has to be destroyed; connects and
                // disconnects are passed over.
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                auto* client = static_cast<Client*>(event.peer->data);
                const auto read =
                    protocol::ReadMessage({event.packet->data, event.packet->dataLength});
                if (read.message) {
                    const auto& m = *read.message;
                    if (m.type == protocol::MessageType::Welcome && !client->welcomed) {
                        client->welcomed = true;
                        ++welcomed;
                    }
                    if (m.type == protocol::MessageType::Joined)
                        client->players = static_cast<int>(m.actors.size());
                    if (m.type == protocol::MessageType::PlayerJoined) ++client->players;
                    // The phase is loaded afresh because it can change while the hosts are
                    // drained. What counts is arrival inside the window, so a packet sent just
                    // before it opened is included.
                    if (m.type == protocol::MessageType::Relayed && phase.load() == kMeasuring)
                        self.latencies.push_back(Now() - StampOf(m.payload));
                }
                enet_packet_destroy(event.packet);
            }
            enet_host_flush(host);
        }
        // The thread reports once, and only when all its clients sit in full rooms, so seated
        // grows by whole threads' worth of clients.
        if (joined && !counted) {
            mine = static_cast<int>(std::count_if(self.clients.begin(), self.clients.end(),
                                                  [](const Client& c) { return c.players == 2; }));
            if (mine == static_cast<int>(self.clients.size())) {
                counted = true;
                seated += mine;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (cpuAtMeasure > 0.0) self.cpuSeconds = ThreadCpuSeconds() - cpuAtMeasure;
}

// The client count must be even: with 201, client 200 would sit alone in r100 and the wait for
// full rooms would run out.
void BM_ServerLoad(benchmark::State& state) {
    enet_initialize();
    const int clients = static_cast<int>(state.range(0));
    // Measured once, before any server or client thread runs, so the baseline carries none of the
    // load.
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
        const int threadCount = std::min(kClientThreads, clients);
        // Sized in full before any thread starts, because each thread keeps a reference to its
        // element.
        std::vector<ClientThread> threads(static_cast<size_t>(threadCount));
        for (int t = 0; t < threadCount; ++t) {
            ClientThread& thread = threads[static_cast<size_t>(t)];
            // Shares the remainder among the first threads: 10 clients over 4 threads give 3, 3, 2
            // and 2.
            thread.clients.resize(
                static_cast<size_t>((clients - t + threadCount - 1) / threadCount));
            // The extra one covers uneven division: 51 clients on 2 hosts split 26 and 25, and 51
            // / 2 + 1 is 26.
            const size_t perHost = thread.clients.size() / kHostsPerThread + 1;
            for (int h = 0; h < kHostsPerThread; ++h) {
                ENetHost* host = enet_host_create(nullptr, perHost, 3, 0, 0);
                // As deep as the server's: a client socket that overflows would show as relay
                // latency (ENet resending) that the server never caused.
                enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
                enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
                thread.hosts.push_back(host);
            }
        }
        std::atomic<int> phase{kConnecting}, welcomed{0}, seated{0};
        std::vector<std::thread> running;
        for (int t = 0; t < threadCount; ++t)
            running.emplace_back(RunClients, std::ref(threads[static_cast<size_t>(t)]),
                                 std::cref(address), t, threadCount, std::cref(phase),
                                 std::ref(welcomed), std::ref(seated));
        // Polls every 5 ms for up to 60 s, then tests once more, so a condition met right at the
        // deadline still counts.
        auto waitFor = [&](auto done) {
            const double until = Now() + 60.0;
            while (!done() && Now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done();
        };
        // Every way out after the threads start must go through here: destroying a joinable
        // std::thread ends the program. The hosts go only after the joins, when no thread services
        // them any more.
        const auto finish = [&] {
            phase = kDone;
            for (std::thread& t : running) t.join();
            for (ClientThread& t : threads)
                for (ENetHost* host : t.hosts) enet_host_destroy(host);
        };
        if (!waitFor([&] { return welcomed.load() == clients; })) {
            finish();
            state.SkipWithError("not every client connected");
            return;
        }
        phase = kJoining;
        if (!waitFor([&] { return seated.load() == clients; })) {
            finish();
            state.SkipWithError("not every room filled");
            return;
        }
        phase = kSending;
        std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
        // Both baselines are read after the warm-up, so connecting, joining and the first sends
        // stay out of the figures.
        const double cpuAtStart = CpuSeconds(server.pid);
        const uint64_t overflowsAtStart = UdpReceiveOverflows();
        phase = kMeasuring;
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        // Read before finish(), so tearing down the clients is not charged to the server.
        const double cpu = CpuSeconds(server.pid) - cpuAtStart;
        const uint64_t overflows = UdpReceiveOverflows() - overflowsAtStart;
        finish();
        std::vector<double> latencies;
        double clientCpu = 0.0;
        for (ClientThread& t : threads) {
            latencies.insert(latencies.end(), t.latencies.begin(), t.latencies.end());
            // The maximum, not the sum: each thread can fill at most one core, and a single
            // saturated one is enough to distort the latencies.
            clientCpu = std::max(clientCpu, t.cpuSeconds);
        }
        // 0.8 s of CPU time over the 8 s window reads as 10 percent. A server busy on several
        // cores can exceed 100.
        state.counters["server_cpu_percent"] = 100.0 * cpu / kMeasureSeconds;
        state.counters["relayed_per_s"] = static_cast<double>(latencies.size()) / kMeasureSeconds;
        // A difference between two percentiles, not a percentile of differences: 0.9 ms through
        // the server against 0.3 ms direct gives 0.6.
        state.counters["added_p50_ms"] = 1000.0 * (Percentile(latencies, 0.5) - directP50);
        state.counters["added_p99_ms"] = 1000.0 * (Percentile(latencies, 0.99) - directP99);
        state.counters["direct_p50_ms"] = 1000.0 * directP50;
        // The busiest client thread's share of its core: near 100 and the clients, not the
        // server, would be what is measured.
        // Datagrams the machine's UDP sockets had no room for while measuring (any process's).
        state.counters["udp_overflows"] = static_cast<double>(overflows);
        state.counters["client_thread_cpu_percent"] = 100.0 * clientCpu / kMeasureSeconds;
    }
}

// One iteration already holds 10 s of warm-up and measuring. Real time is reported because the
// benchmark's own thread mostly sleeps, so its CPU time would say little.
BENCHMARK(BM_ServerLoad)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
