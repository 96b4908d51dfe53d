#pragma once
// The transport to a brawlmere-server over ENet. Serviced from Poll on the main thread, once a
// frame, never waiting: ENet is asked only for what has arrived, and a host name is resolved on
// a thread of its own (HostResolver) that nothing ever waits for.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/net_fault_spec.hpp"
#include "engine/net/network_transport.hpp"
#include "engine/net/protocol.hpp"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace engine {

class HostResolver;
class NetFaultFilter;

struct ServerAddress {
    std::string host;
    uint16_t port = 0;
};
// "HOST:PORT" (port 1..65535); nullopt for anything else.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

class EnetTransport : public NetworkTransport {
public:
    // How long connecting may take before it counts as lost, and how long a requested
    // disconnect waits for the server's answer.
    static constexpr double kConnectTimeoutSeconds = 5.0;
    static constexpr double kDisconnectTimeoutSeconds = 1.0;
    // How long after a lost connection a join goes back into the old room's seat first (the
    // server's window; past it the server would refuse the token anyway).
    static constexpr double kRejoinWindowSeconds = 30.0;
    // A join is sent on to at most this many other servers of a cluster before it fails.
    static constexpr int kMaxRedirects = 3;

    // `faults`: what the arriving datagrams suffer (--net-faults), none by default.
    explicit EnetTransport(uint32_t gameVersion, std::optional<NetFaultSpec> faults = {});
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    bool isOffline() const override { return false; }
    int localActor() const override { return actor_; }
    std::vector<int> actors() const override { return actors_; }
    int masterActor() const override { return master_; }
    void SendToOthers(std::span<const uint8_t> packet) override;
    void SendToOthersUnreliable(std::span<const uint8_t> packet) override;
    void PublishRoomProperties(const RoomProperties& changed) override;
    void Poll(const Deliver& deliver) override;
    void PollEvents(const Notify& notify) override;

    void Connect(std::string_view address) override;
    void Disconnect(DisconnectCause cause) override;
    void JoinRandom() override;
    void JoinOrCreate(std::string_view name, const RoomOptions& options) override;
    void LeaveRoom() override;
    bool isConnected() const override { return welcomed_; }
    bool inRoom() const override { return actor_ != 0; }
    std::optional<RejoinTicket> TakeRejoinTicket() override;
    void GiveRejoinTicket(const RejoinTicket& ticket) override;

    const std::string& address() const { return addressText_; }
    // The round trip ENet measures to the server, in milliseconds; 0 while not connected.
    uint32_t roundTripMs() const;

private:
    enum class Phase { Idle, Resolving, Connecting, Connected, Closing };

    void StartConnecting(uint32_t hostAddress);
    void ResolveStep();  // connects once the host's address is known
    void Service(const Deliver& deliver);
    void OnMessage(std::span<const uint8_t> bytes, const Deliver& deliver);
    void Send(const std::vector<uint8_t>& message, uint8_t channel, bool reliable);
    void Finish(DisconnectCause cause, std::string why);  // back to idle, one Disconnected event
    void LeaveRoomState();
    // Sends the join, or a rejoin of the room left by a lost connection with the join kept for
    // when the seat is gone.
    void SendJoin(std::vector<uint8_t> join, std::string_view room);
    double Now() const;
    // A server of the cluster said the room is on another: connect there beside the current
    // connection, and move over once it welcomes us.
    void StartRedirect(const protocol::Message& redirect);
    void ConnectRedirect(uint32_t hostAddress);
    void ServiceRedirect(const ENetEvent& event);
    void FailRedirect(std::string_view why);
    void FailJoin(protocol::JoinFailure failure);

    uint32_t gameVersion_;
    std::optional<NetFaultSpec> faultSpec_;
    ENetHost* host_ = nullptr;
    std::unique_ptr<NetFaultFilter> faults_;  // goes before host_
    ENetPeer* peer_ = nullptr;
    Phase phase_ = Phase::Idle;
    ServerAddress address_;
    std::string addressText_;
    std::unique_ptr<HostResolver> resolving_;
    double phaseStarted_ = 0.0;
    DisconnectCause closingCause_ = DisconnectCause::Requested;
    bool welcomed_ = false;
    int actor_ = 0;
    int master_ = 0;
    std::vector<int> actors_;
    std::string room_;
    // The last room's token, kept from a lost connection until rejoinBy_.
    std::optional<protocol::RejoinToken> rejoin_;
    double rejoinBy_ = 0.0;
    std::vector<uint8_t> joinAfterRejoin_;  // sent when the server says the seat is gone
    // The join in flight (sent again on the server a redirect names) and its redirects so far.
    std::vector<uint8_t> join_;
    int redirects_ = 0;
    // A token the first server did not know, tried on the server the room turns out to be on.
    std::optional<protocol::RejoinToken> redirectRejoin_;
    struct Redirect {
        ServerAddress address;
        std::string text;
        ENetPeer* peer = nullptr;
        double started = 0.0;
        std::shared_ptr<HostResolver> resolving;
    };
    std::optional<Redirect> redirect_;
    std::deque<NetworkEvent> events_;
};

}  // namespace engine
