#include "server/room_server.hpp"

#include <enet/protocol.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/net/enet_host_registry.hpp"
#include "engine/net/net_packet.hpp"

namespace brawlmere_server {
namespace {

engine::EnetHostRegistry<RoomServer>& Hosts() {
    static engine::EnetHostRegistry<RoomServer> hosts;
    return hosts;
}

std::string AddressText(const ENetAddress& address) {
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(address.port);
}

uint32_t IdOf(const ENetPeer* peer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

RoomServer::RoomServer(ServerOptions options)
    : options_(std::move(options)),
      lobby_(
          [this](uint32_t peer, std::vector<uint8_t> message) { SendTo(peer, std::move(message)); },
          static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
          SeatHold{options_.limits.seatHoldSeconds, options_.limits.rejoinWindowSeconds}),
      connects_(options_.limits.maxConnectsPerWindow, kConnectWindowSeconds, kMaxTrackedAddresses),
      gameVersion_(engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0)) {}

RoomServer::~RoomServer() {
    if (!host_) return;
    Hosts().Remove(host_);
    faults_.reset();
    enet_host_destroy(host_);
}

double RoomServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool RoomServer::Open(std::string& error) {
    if (!options_.trace.empty() && !trace_.Open(options_.trace)) {
        error = "cannot write the trace file " + options_.trace;
        return false;
    }
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options_.bind.c_str()) != 0) {
        error = "--bind " + options_.bind + " is not an IPv4 address";
        return false;
    }
    address.port = static_cast<enet_uint16>(options_.port);
    host_ = enet_host_create(&address, options_.limits.maxPeers, protocol::kChannelCount, 0, 0);
    if (!host_) {
        error = "cannot listen on " + options_.bind + ":" + std::to_string(options_.port) +
                " (in use, or not an address of this machine)";
        return false;
    }
    // Room for the datagrams that arrive while a pass runs (ENet asks for 256 KiB; the kernel
    // caps what it grants at its own maximum).
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    host_->maximumPacketSize = kEnetMaxPacketBytes;
    host_->maximumWaitingData = kMaxWaitingDataBytes;
    // ENet silently ignores connects beyond this; ours below refuses with a notice first.
    host_->duplicatePeers =
        std::min<size_t>(options_.limits.maxPeersPerAddress * 2, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    host_->intercept = &RoomServer::Intercept;
    Hosts().Add(host_, this);
    if (options_.netFaults) {
        faults_ = std::make_unique<engine::NetFaultFilter>(*options_.netFaults);
        if (!faults_->Attach(host_, &RoomServer::Intercept)) {
            error = "cannot open the network fault filter's socket";
            return false;
        }
    }
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    if (!options_.portFile.empty() &&
        !WriteFileAtomically(options_.portFile, std::to_string(port_) + "\n")) {
        error = "cannot write the port file " + options_.portFile;
        return false;
    }
    trace_.Write(TraceLine("start", Now())
                     .Field("bind", options_.bind)
                     .Field("port", port_)
                     .Field("region", options_.region)
                     .Field("protocol", uint64_t{protocol::kProtocolVersion}));
    return true;
}

int RoomServer::Intercept(ENetHost* host, ENetEvent*) {
    RoomServer* server = Hosts().Find(host);
    return server && !server->AllowDatagram() ? 1 : 0;
}

// A datagram addressed to no peer is a connect: counted per address before it gets a slot.
bool RoomServer::AllowDatagram() {
    const size_t length = host_->receivedDataLength;
    const uint8_t* data = host_->receivedData;
    if (length < 2) return true;  // ENet drops it itself
    const uint16_t header = static_cast<uint16_t>(data[0] << 8 | data[1]);
    const uint16_t peerId =
        header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return true;
    if (connects_.Allow(host_->receivedAddress.host, Now())) return true;
    trace_.Drop(Now(), "connect_rate", 0);
    return false;
}

void RoomServer::SendTo(uint32_t id, std::vector<uint8_t> message) {
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.closing || message.empty()) return;
    ENetPacket* packet =
        enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(it->second.peer, protocol::kControlChannel, packet) != 0)
        enet_packet_destroy(packet);
}

void RoomServer::Drop(uint32_t id, std::string_view limit) {
    trace_.Drop(Now(), limit, id);
}

void RoomServer::Refuse(uint32_t id, std::string_view limit, protocol::DisconnectReason reason) {
    Drop(id, limit);
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.closing) return;
    Peer& peer = it->second;
    // Out of its room at once, so the partner hears of it without waiting for the goodbye.
    TraceLeave(id, lobby_.RemovePeer(id), protocol::DisconnectReasonName(reason));
    peer.closing = true;
    peer.closingSince = Now();
    trace_.Write(TraceLine("refuse", Now())
                     .Field("peer", uint64_t{id})
                     .Field("reason", protocol::DisconnectReasonName(reason)));
    enet_peer_disconnect(peer.peer, static_cast<uint32_t>(reason));
}

void RoomServer::OnConnect(ENetPeer* enetPeer, uint32_t data) {
    const uint32_t id = nextPeerId_++;
    enetPeer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    Peer& peer = peers_[id];
    peer.peer = enetPeer;
    peer.address = enetPeer->address.host;
    peer.addressText = AddressText(enetPeer->address);
    peer.messages.Start(Now());
    peer.bytes.Start(Now());
    const size_t fromAddress = ++peersPerAddress_[peer.address];
    trace_.Write(
        TraceLine("connect", Now()).Field("peer", uint64_t{id}).Field("address", peer.addressText));
    if (protocol::ProtocolOfConnectData(data) != protocol::kProtocolVersion)
        return Refuse(id, "protocol", protocol::DisconnectReason::ProtocolMismatch);
    if (protocol::GameVersionOfConnectData(data) != gameVersion_)
        return Refuse(id, "version", protocol::DisconnectReason::VersionMismatch);
    if (fromAddress > options_.limits.maxPeersPerAddress)
        return Refuse(id, "peers_per_address", protocol::DisconnectReason::TooManyFromAddress);
    // Messages reach a peer in time or the peer goes: no client may hold the server's memory.
    enet_peer_timeout(enetPeer, 0, 5000, 10000);
    lobby_.AddPeer(id);
    SendTo(id, protocol::WriteWelcome(options_.region));
}

void RoomServer::TraceLeave(uint32_t id, const LeaveOutcome& left, std::string_view why) {
    if (left.room.empty()) return;
    trace_.Write(TraceLine("leave", Now())
                     .Field("peer", uint64_t{id})
                     .Field("room", left.room)
                     .Field("actor", left.actor)
                     .Field("why", why));
    if (left.newMaster)
        trace_.Write(
            TraceLine("master", Now()).Field("room", left.room).Field("actor", left.newMaster));
}

void RoomServer::TraceJoin(uint32_t id, const JoinOutcome& joined, const char* event) {
    trace_.Write(TraceLine(event, Now())
                     .Field("peer", uint64_t{id})
                     .Field("room", joined.room)
                     .Field("actor", joined.actor)
                     .Field("players", joined.players)
                     .Field("created", joined.created));
}

void RoomServer::OnDisconnect(ENetPeer* enetPeer, bool dropped) {
    const uint32_t id = IdOf(enetPeer);
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (dropped && !it->second.closing) {
        LeaveOutcome held = lobby_.DropPeer(id, Now());
        if (!held.room.empty())
            trace_.Write(TraceLine("hold", Now())
                             .Field("peer", uint64_t{id})
                             .Field("room", held.room)
                             .Field("actor", held.actor)
                             .Field("seconds", static_cast<int>(options_.limits.seatHoldSeconds)));
    } else {
        TraceLeave(id, lobby_.RemovePeer(id), "disconnected");
    }
    trace_.Write(TraceLine("disconnect", Now()).Field("peer", uint64_t{id}));
    if (auto count = peersPerAddress_.find(it->second.address); count != peersPerAddress_.end())
        if (--count->second == 0) peersPerAddress_.erase(count);
    peers_.erase(it);
    enetPeer->data = nullptr;
}

void RoomServer::OnReceive(ENetPeer* enetPeer, uint8_t channel, const ENetPacket& packet) {
    const uint32_t id = IdOf(enetPeer);
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.closing) return;
    Peer& peer = it->second;
    const double now = Now();
    if (packet.dataLength > kMaxMessageBytes)
        return Refuse(id, "too_large", protocol::DisconnectReason::TooLarge);
    if (!peer.messages.Take(now, 1.0))
        return Refuse(id, "message_rate", protocol::DisconnectReason::Flood);
    if (!peer.bytes.Take(now, static_cast<double>(packet.dataLength)))
        return Refuse(id, "byte_rate", protocol::DisconnectReason::Flood);
    const bool reliable = (packet.flags & ENET_PACKET_FLAG_RELIABLE) != 0;
    if (!reliable && packet.dataLength > kMaxUnreliableBytes) return Drop(id, "unreliable_size");
    protocol::ReadResult read = protocol::ReadMessage({packet.data, packet.dataLength});
    if (!read.message) return Refuse(id, "malformed", protocol::DisconnectReason::Malformed);
    OnMessage(id, peer, channel, packet, *read.message);
}

void RoomServer::OnMessage(uint32_t id, Peer&, uint8_t channel, const ENetPacket& packet,
                           const protocol::Message& message) {
    using protocol::MessageType;
    const bool relay = message.type == MessageType::Relay;
    if (relay != (channel != protocol::kControlChannel))
        return Refuse(id, "wrong_channel", protocol::DisconnectReason::Malformed);
    switch (message.type) {
        case MessageType::Relay:
            return Relay(id, channel, (packet.flags & ENET_PACKET_FLAG_RELIABLE) != 0, message);
        case MessageType::JoinRandom:
        case MessageType::JoinOrCreate:
        case MessageType::Rejoin: {
            JoinOutcome joined = message.type == MessageType::Rejoin
                                     ? lobby_.Rejoin(id, message.rejoin, Now())
                                 : message.type == MessageType::JoinRandom
                                     ? lobby_.JoinRandom(id)
                                     : lobby_.JoinOrCreate(id, message.room, message.maxPlayers,
                                                           message.flags, message.properties);
            if (joined.failure) {
                const std::string_view why = protocol::JoinFailureName(*joined.failure);
                if (*joined.failure == protocol::JoinFailure::BadRoomName ||
                    *joined.failure == protocol::JoinFailure::BadProperties)
                    Drop(id, why);
                trace_.Write(TraceLine("join_failed", Now())
                                 .Field("peer", uint64_t{id})
                                 .Field("reason", why));
                return;
            }
            TraceJoin(id, joined, message.type == MessageType::Rejoin ? "rejoin" : "join");
            return;
        }
        case MessageType::Leave: {
            LeaveOutcome left = lobby_.Leave(id);
            if (left.room.empty()) return Drop(id, "not_in_room");
            TraceLeave(id, left, "requested");
            SendTo(id, protocol::WriteLeft());
            return;
        }
        case MessageType::SetProperties:
        case MessageType::SetFlags: {
            const Refusal refusal = message.type == MessageType::SetFlags
                                        ? lobby_.SetFlags(id, message.flags)
                                        : lobby_.SetProperties(id, message.properties);
            if (refusal == Refusal::NotInRoom) Drop(id, "not_in_room");
            if (refusal == Refusal::NotMaster) Drop(id, "not_master");
            if (refusal == Refusal::BadProperties) Drop(id, "bad_properties");
            return;
        }
        case MessageType::Ping:
            return SendTo(id, protocol::WritePong(message.token));
        default:
            // A server's message sent to the server.
            return Refuse(id, "malformed", protocol::DisconnectReason::Malformed);
    }
}

void RoomServer::Relay(uint32_t id, uint8_t channel, bool reliable,
                       const protocol::Message& message) {
    const std::optional<Lobby::Relay> relay = lobby_.RelayFrom(id);
    if (!relay) return Drop(id, "not_in_room");
    // Only the game's own packets travel; whatever sender a payload names, the stamp is ours.
    if (!engine::ReadPacket(message.payload).ok())
        return Refuse(id, "malformed", protocol::DisconnectReason::Malformed);
    if (relay->to.empty()) return;
    const std::vector<uint8_t> stamped = protocol::WriteRelayed(relay->actor, message.payload);
    ENetPacket* packet = enet_packet_create(stamped.data(), stamped.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    for (uint32_t to : relay->to) {
        auto it = peers_.find(to);
        if (it == peers_.end() || it->second.closing) continue;
        enet_peer_send(it->second.peer, channel, packet);
        ++relayed_;
        ++relayedSinceStatus_;
    }
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RoomServer::Handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            return OnConnect(event.peer, event.data);
        case ENET_EVENT_TYPE_RECEIVE:
            OnReceive(event.peer, event.channelID, *event.packet);
            enet_packet_destroy(event.packet);
            return;
        case ENET_EVENT_TYPE_DISCONNECT:
            // ENet's time-out says 0 as well, so a leave for good says so with its own reason.
            return OnDisconnect(event.peer, event.data != static_cast<uint32_t>(
                                                              protocol::DisconnectReason::Leaving));
        case ENET_EVENT_TYPE_NONE:
            return;
    }
}

void RoomServer::Tick(double now) {
    for (const LeaveOutcome& over : lobby_.ExpireHolds(now)) TraceLeave(0, over, "hold_over");
    if (now >= nextCounts_) {
        nextCounts_ = now + kCountsIntervalSeconds;
        const std::vector<uint8_t> counts = protocol::WriteCounts(lobby_.Counts());
        for (uint32_t id : lobby_.PeersInLobby()) SendTo(id, counts);
    }
    // A refused peer that does not take its notice is cut off.
    for (auto it = peers_.begin(); it != peers_.end();) {
        if (it->second.closing && now - it->second.closingSince > kGoodbyeSeconds) {
            ENetPeer* peer = it->second.peer;
            ++it;
            enet_peer_reset(peer);  // no event follows a reset
            OnDisconnect(peer, false);
        } else {
            ++it;
        }
    }
    if (now >= nextStatus_) {
        const double interval = kStatusIntervalSeconds + (now - nextStatus_);
        nextStatus_ = now + kStatusIntervalSeconds;
        const protocol::LobbyCounts counts = lobby_.Counts();
        std::fprintf(stderr, "status: %zu peers, %u rooms, %.0f relayed/s, drops: %s\n",
                     peers_.size(), counts.rooms,
                     static_cast<double>(relayedSinceStatus_) / interval,
                     trace_.DropSummary().c_str());
        TraceLine line("status", now);
        line.Field("peers", uint64_t{peers_.size()})
            .Field("rooms", uint64_t{counts.rooms})
            .Field("relayed", relayed_);
        for (const auto& [limit, count] : trace_.drops()) line.Field("drop_" + limit, count);
        trace_.Write(std::move(line));
        relayedSinceStatus_ = 0;
    }
}

void RoomServer::Run(const volatile std::sig_atomic_t& stop) {
    ENetEvent event;
    while (!stop) {
        if (faults_) faults_->Pump();
        // Wakes on the first datagram; then everything that is waiting, then one flush.
        int got = enet_host_service(host_, &event, 10);
        while (got > 0) {
            Handle(event);
            got = enet_host_check_events(host_, &event);
        }
        enet_host_flush(host_);
        Tick(Now());
    }
    SayGoodbye();
}

void RoomServer::SayGoodbye() {
    trace_.Write(TraceLine("stop", Now()).Field("peers", uint64_t{peers_.size()}));
    for (auto& [id, peer] : peers_)
        if (!peer.closing) {
            peer.closing = true;
            enet_peer_disconnect(peer.peer,
                                 static_cast<uint32_t>(protocol::DisconnectReason::ServerShutdown));
        }
    const double deadline = Now() + kGoodbyeSeconds;
    ENetEvent event;
    while (!peers_.empty() && Now() < deadline) {
        if (faults_) faults_->Pump();
        if (enet_host_service(host_, &event, 20) > 0) {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) OnDisconnect(event.peer, false);
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
    }
    for (auto& [id, peer] : peers_) enet_peer_reset(peer.peer);
    peers_.clear();
}

}  // namespace brawlmere_server
