#pragma once
// The server loop: one ENet host, the lobby, and the limits on every peer. Single-threaded; it
// never waits on anything but its socket.
#include <enet/enet.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/net/net_fault_filter.hpp"
#include "server/connect_guard.hpp"
#include "server/lobby.hpp"
#include "server/rate_bucket.hpp"
#include "server/room_directory.hpp"
#include "server/server_options.hpp"
#include "server/server_trace.hpp"

namespace brawlmere_server {

class RoomServer {
public:
    explicit RoomServer(ServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the socket and writes the port file; false with the reason in `error`.
    bool Open(std::string& error);
    int port() const { return port_; }

    // Serves until `stop` turns non-zero, then tells every client the server is going away.
    void Run(const volatile std::sig_atomic_t& stop);

private:
    struct Peer {
        ENetPeer* peer = nullptr;
        uint32_t address = 0;
        std::string addressText;
        bool closing = false;  // refused or going: its messages are ignored
        double closingSince = 0.0;
        RateBucket messages{kMessagesPerSecond, kMessageBurst};
        RateBucket bytes{kBytesPerSecond, kByteBurst};
    };

    static int Intercept(ENetHost* host, ENetEvent* event);
    bool AllowDatagram();
    uint64_t ConnectAttempt();
    double Now() const;
    void Handle(const ENetEvent& event);
    void OnConnect(ENetPeer* peer, uint32_t data);
    void OnReceive(ENetPeer* peer, uint8_t channel, const ENetPacket& packet);
    // `dropped`: it timed out or went without saying so, and its seat is held.
    void OnDisconnect(ENetPeer* peer, bool dropped);
    void TraceJoin(uint32_t id, const JoinOutcome& joined, const char* event);
    void TraceLeave(uint32_t id, const LeaveOutcome& left, std::string_view why);
    void OnMessage(uint32_t id, Peer& peer, uint8_t channel, const ENetPacket& packet,
                   const protocol::Message& message);
    void Relay(uint32_t id, uint8_t channel, bool reliable, const protocol::Message& message);
    void SendTo(uint32_t id, std::vector<uint8_t> message);
    // Drops by the named limit and, with a reason, cuts the peer off with that notice.
    void Drop(uint32_t id, std::string_view limit);
    void Refuse(uint32_t id, std::string_view limit, protocol::DisconnectReason reason);
    void Tick(double now);
    void SayGoodbye();
    void FitPeerSlots();
    void TraceJoinFailed(uint32_t id, protocol::JoinFailure failure);

    // With --redis: a join this server cannot answer alone waits for the directory.
    struct PendingJoin {
        uint32_t peer = 0;
        protocol::Message join;  // its payload is never read
        double until = 0.0;
    };
    // True when the join went to the directory (or was refused for want of it).
    bool JoinThroughDirectory(uint32_t id, const protocol::Message& message);
    void OnDirectoryAnswer(PendingJoin join, const RoomDirectory::Answer& answer);
    void ServiceDirectory(double now);
    void RoomChanged(const std::string& room);
    protocol::LobbyCounts RegionCounts() const;

    ServerOptions options_;
    ENetHost* host_ = nullptr;
    size_t allocatedPeers_ = 0;
    std::unique_ptr<engine::NetFaultFilter> faults_;  // before host_ goes
    int port_ = 0;
    ServerTrace trace_;
    Lobby lobby_;
    ConnectGuard connects_;
    uint32_t gameVersion_ = 0;
    uint32_t nextPeerId_ = 1;
    uint64_t unparsedConnects_ = 0;
    std::unordered_map<uint32_t, Peer> peers_;
    std::unordered_map<uint32_t, size_t> peersPerAddress_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double nextCounts_ = kCountsIntervalSeconds;
    double nextSweep_ = 0.0;
    double nextStatus_ = kStatusIntervalSeconds;
    uint64_t relayed_ = 0;
    uint64_t relayedSinceStatus_ = 0;

    std::string publicAddress_;
    std::unique_ptr<RoomDirectory> directory_;
    std::unordered_map<uint64_t, PendingJoin> pending_;
    std::unordered_set<uint32_t> waiting_;  // peers with a join in pending_
    uint64_t nextRequest_ = 1;
    std::set<std::string> changedRooms_;
    double nextBeat_ = 0.0;
    double nextRefresh_ = kRoomRefreshSeconds;
};

}  // namespace brawlmere_server
