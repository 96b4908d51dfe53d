/*
 * Runs one room server on ENet: it filters connects before they take a peer slot, checks and
 * parses each message, then lets the lobby decide or passes a game packet on to the others in the
 * room. A peer is known by a number kept in ENet's data field, which is also the key into peers_,
 * the lobby and the joins waiting on the directory. Open has to succeed before Run, which uses
 * host_ unchecked. Each pass of Run waits, reads and handles events, flushes, trims the slots and
 * calls Tick. With a directory, joins the lobby cannot settle alone are parked in pending_ until
 * ServiceDirectory finds their answer or their time is up.
 */
#include "server/room_server.hpp"

#include <enet/protocol.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/enet_host_registry.hpp"
#include "engine/net/net_packet.hpp"

namespace brawlmere_server {
namespace {

// ENet's intercept callback is a plain function that gets only the host pointer, so this registry
// leads from the host back to its server.
engine::EnetHostRegistry<RoomServer>& Hosts() {
    static engine::EnetHostRegistry<RoomServer> hosts;
    return hosts;
}

// The "?" is what is shown if the conversion writes nothing. ENetAddress keeps its port in host
// byte order, so it prints as it is.
std::string AddressText(const ENetAddress& address) {
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(address.port);
}

// The id itself sits in the pointer-sized field, so there is nothing to free. A field cleared by
// OnDisconnect reads as 0.
uint32_t IdOf(const ENetPeer* peer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
}

// The text goes to a file beside the target and is then renamed over it, so a reader finds the
// former file or the new one but not a half-written one.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, which must happen before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    // The overload with an error code reports failure through ec where the plain one would throw.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

// The lobby's send callback captures this, so the object has to stay at its address for as long as
// the lobby lives. A BRAWLMERE_VERSION that does not parse gives game version 0.
RoomServer::RoomServer(ServerOptions options)
    : options_(std::move(options)),
      lobby_(
          [this](uint32_t peer, std::vector<uint8_t> message) { SendTo(peer, std::move(message)); },
          static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
          SeatHold{options_.limits.seatHoldSeconds, options_.limits.rejoinWindowSeconds}),
      connects_(options_.limits.maxConnectsPerWindow, kConnectWindowSeconds, kMaxTrackedAddresses),
      gameVersion_(engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0)) {}

// host_ is null when Open was not called or failed before creating it. enet_host_destroy resets
// the peers up to peerCount, so the full count that FitPeerSlots reduced is put back first. The
// fault filter is attached to the host and goes before it.
RoomServer::~RoomServer() {
    if (!host_) return;
    host_->peerCount = allocatedPeers_;
    Hosts().Remove(host_);
    faults_.reset();
    enet_host_destroy(host_);
}

// Seconds on the monotonic clock, so a change of the system time does not move any deadline here.
double RoomServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// On failure, error says why and whatever was already opened is left to the destructor. The order
// matters: the port file and the public address need the bound port, and the directory needs the
// public address.
bool RoomServer::Open(std::string& error) {
    if (!options_.trace.empty() && !trace_.Open(options_.trace)) {
        error = "cannot write the trace file " + options_.trace;
        return false;
    }
    ENetAddress address{};
    // This call takes only a numeric address and looks up no host names.
    if (enet_address_set_host_ip(&address, options_.bind.c_str()) != 0) {
        error = "--bind " + options_.bind + " is not an IPv4 address";
        return false;
    }
    address.port = static_cast<enet_uint16>(options_.port);
    // The two zeros set no bandwidth limit in either direction.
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
    // ENet's own caps, on a single packet and on the data it buffers for a peer until delivery.
    // They apply before kMaxMessageBytes, which OnReceive checks on complete packets.
    host_->maximumPacketSize = kEnetMaxPacketBytes;
    host_->maximumWaitingData = kMaxWaitingDataBytes;
    // ENet silently ignores connects beyond this; ours below refuses with a notice first.
    host_->duplicatePeers =
        std::min<size_t>(options_.limits.maxPeersPerAddress * 2, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    host_->intercept = &RoomServer::Intercept;
    // Kept before the first trim, as FitPeerSlots and AllowDatagram use it as the ceiling when
    // they raise peerCount again.
    allocatedPeers_ = host_->peerCount;
    FitPeerSlots();
    Hosts().Add(host_, this);
    if (options_.netFaults) {
        faults_ = std::make_unique<engine::NetFaultFilter>(*options_.netFaults);
        if (!faults_->Attach(host_, &RoomServer::Intercept)) {
            error = "cannot open the network fault filter's socket";
            return false;
        }
    }
    // With port 0 the system picks a free port, so the real one is read back from the socket.
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    // Written only once the socket is bound, so whoever waits for the file finds a port that
    // already takes datagrams.
    if (!options_.portFile.empty() &&
        !WriteFileAtomically(options_.portFile, std::to_string(port_) + "\n")) {
        error = "cannot write the port file " + options_.portFile;
        return false;
    }
    if (!options_.redis.empty()) {
        // Port 0 in the public address: the one this server got.
        publicAddress_ = options_.publicAddress;
        // Only the final character is replaced: with port 41234, "host:0" becomes "host:41234",
        // while "host:7000" ends in "00" and stays as it is.
        if (publicAddress_.ends_with(":0"))
            publicAddress_.replace(publicAddress_.size() - 1, 1, std::to_string(port_));
        directory_ =
            std::make_unique<RoomDirectory>(options_.redis, publicAddress_, options_.region);
    }
    trace_.Write(TraceLine("start", Now())
                     .Field("bind", options_.bind)
                     .Field("port", port_)
                     .Field("region", options_.region)
                     .Field("protocol", uint64_t{protocol::kProtocolVersion})
                     .Field("cluster", publicAddress_));
    return true;
}

// Returning 1 tells ENet the datagram is dealt with, so it is dropped unparsed; 0 lets ENet go on.
// A host that is not registered gets 0.
int RoomServer::Intercept(ENetHost* host, ENetEvent*) {
    RoomServer* server = Hosts().Find(host);
    return server && !server->AllowDatagram() ? 1 : 0;
}

// The client's port and the connect id of a connect datagram: the same for ENet's resends of one
// connect. A datagram that does not parse as one is an attempt of its own.
uint64_t RoomServer::ConnectAttempt() {
    // Reads the two header bytes without a check of its own: AllowDatagram has already let go of
    // anything shorter.
    const size_t length = host_->receivedDataLength;
    const uint8_t* data = host_->receivedData;
    const uint16_t flags = static_cast<uint16_t>(data[0] << 8 | data[1]);
    const uint64_t port = host_->receivedAddress.port;
    // ENet's header is 4 bytes with the sent time and 2 without it, and the first command follows
    // directly.
    const size_t header = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)
                              ? sizeof(ENetProtocolHeader)
                              : offsetof(ENetProtocolHeader, sentTime);
    // The length is tested before data[header] is read, so the order of these conditions matters.
    // The counter gives each such datagram a different number from the one before, so they are not
    // merged as resends.
    if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) ||
        length < header + sizeof(ENetProtocolConnect) ||
        (data[header] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return uint64_t{1} << 63 | ++unparsedConnects_;
    // Copied out because the command may start at an address that is not aligned for the struct.
    ENetProtocolConnect connect;
    std::memcpy(&connect, data + header, sizeof connect);
    // The port takes the top 16 bits and the connect id the low 32: port 2 with id 7 gives 2 *
    // 2^48 + 7. The id stays in wire byte order, as it serves only to tell attempts apart.
    return port << 48 | uint64_t{connect.connectID};
}

// A datagram addressed to no peer is a connect: counted per address before it gets a slot.
bool RoomServer::AllowDatagram() {
    const size_t length = host_->receivedDataLength;
    const uint8_t* data = host_->receivedData;
    if (length < 2) return true;  // ENet drops it itself
    const uint16_t header = static_cast<uint16_t>(data[0] << 8 | data[1]);
    // The top four bits hold flags and session, the low twelve the peer id, and the highest id
    // means "no peer yet". For example 0x8FFF has the sent-time flag set and leaves 0xFFF, a
    // connect, while 0x8003 belongs to peer 3 and passes at once.
    const uint16_t peerId =
        header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return true;
    if (connects_.Allow(host_->receivedAddress.host, ConnectAttempt(), Now())) {
        // A slot for it, however many arrive in one pass (FitPeerSlots trims the walk again).
        host_->peerCount = std::min(allocatedPeers_, host_->peerCount + 1);
        return true;
    }
    // Logged with id 0, as no peer exists yet.
    trace_.Drop(Now(), "connect_rate", 0);
    return false;
}

// A peer that is gone or closing, or an empty message, is ignored silently, so callers need not
// check whether the id is still connected.
void RoomServer::SendTo(uint32_t id, std::vector<uint8_t> message) {
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.closing || message.empty()) return;
    ENetPacket* packet =
        enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes over the packet only when the send succeeds; after a failure it is still ours to
    // free.
    if (enet_peer_send(it->second.peer, protocol::kControlChannel, packet) != 0)
        enet_packet_destroy(packet);
}

// Records the broken limit and nothing else: the peer stays connected. Refuse is the one that also
// ends the connection.
void RoomServer::Drop(uint32_t id, std::string_view limit) {
    trace_.Drop(Now(), limit, id);
}

// Ends a connection with a reason. The entry stays in peers_, marked closing, until ENet reports
// the disconnect or Tick cuts the peer off. Meanwhile its messages are ignored, and a second
// refusal is only logged.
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
    // ENet discards what is still queued for this peer here, so a message sent just before may not
    // arrive; the reason number is what tells the client why.
    enet_peer_disconnect(peer.peer, static_cast<uint32_t>(reason));
}

// The peer is entered and counted before any check, because Refuse needs an entry to close and
// OnDisconnect takes the count down again for refused peers too.
void RoomServer::OnConnect(ENetPeer* enetPeer, uint32_t data) {
    const uint32_t id = nextPeerId_++;
    enetPeer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    Peer& peer = peers_[id];
    peer.peer = enetPeer;
    peer.address = enetPeer->address.host;
    peer.addressText = AddressText(enetPeer->address);
    peer.messages.Start(Now());
    peer.bytes.Start(Now());
    // The count includes this peer: with a limit of 8, the ninth from one address gets 9 here and
    // is refused.
    const size_t fromAddress = ++peersPerAddress_[peer.address];
    trace_.Write(
        TraceLine("connect", Now()).Field("peer", uint64_t{id}).Field("address", peer.addressText));
    // The number sent along with the connect carries both the protocol and the game version, so a
    // mismatch is refused before any message is read.
    if (protocol::ProtocolOfConnectData(data) != protocol::kProtocolVersion)
        return Refuse(id, "protocol", protocol::DisconnectReason::ProtocolMismatch);
    if (protocol::GameVersionOfConnectData(data) != gameVersion_)
        return Refuse(id, "version", protocol::DisconnectReason::VersionMismatch);
    if (fromAddress > options_.limits.maxPeersPerAddress)
        return Refuse(id, "peers_per_address", protocol::DisconnectReason::TooManyFromAddress);
    // Messages reach a peer in time or the peer goes: no client may hold the server's memory.
    enet_peer_timeout(enetPeer, 0, 5000, 10000);
    // Only a peer that passed the checks enters the lobby, and it does so before the welcome goes
    // out.
    lobby_.AddPeer(id);
    SendTo(id, protocol::WriteWelcome(options_.region));
}

// An empty room means the peer was in none, and then nothing is logged. Otherwise the room is also
// marked for the directory. A newMaster of 0 means the master did not change.
void RoomServer::TraceLeave(uint32_t id, const LeaveOutcome& left, std::string_view why) {
    if (left.room.empty()) return;
    RoomChanged(left.room);
    trace_.Write(TraceLine("leave", Now())
                     .Field("peer", uint64_t{id})
                     .Field("room", left.room)
                     .Field("actor", left.actor)
                     .Field("why", why));
    if (left.newMaster)
        trace_.Write(
            TraceLine("master", Now()).Field("room", left.room).Field("actor", left.newMaster));
}

void RoomServer::TraceJoinFailed(uint32_t id, protocol::JoinFailure failure) {
    trace_.Write(TraceLine("join_failed", Now())
                     .Field("peer", uint64_t{id})
                     .Field("reason", protocol::JoinFailureName(failure)));
}

// Marks the room for the directory as well, so a new or fuller room is published at the next
// ServiceDirectory.
void RoomServer::TraceJoin(uint32_t id, const JoinOutcome& joined, const char* event) {
    RoomChanged(joined.room);
    trace_.Write(TraceLine(event, Now())
                     .Field("peer", uint64_t{id})
                     .Field("room", joined.room)
                     .Field("actor", joined.actor)
                     .Field("players", joined.players)
                     .Field("created", joined.created));
}

// Handles ENet's events and is also called by hand after a reset. If dropped is set, the
// connection was lost rather than left, and the lobby holds the seat for a possible rejoin; a
// closing peer was already taken out by Refuse and gets no hold.
void RoomServer::OnDisconnect(ENetPeer* enetPeer, bool dropped) {
    const uint32_t id = IdOf(enetPeer);
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    if (dropped && !it->second.closing) {
        LeaveOutcome held = lobby_.DropPeer(id, Now());
        if (!held.room.empty()) RoomChanged(held.room);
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
    waiting_.erase(id);  // an answer for it finds no peer
    // An address is forgotten with its last peer, so the map holds only addresses that have one.
    if (auto count = peersPerAddress_.find(it->second.address); count != peersPerAddress_.end())
        if (--count->second == 0) peersPerAddress_.erase(count);
    // Erased last, since the address was still read through the iterator above.
    peers_.erase(it);
    // ENet reuses the slot for later connections, so the old id must not linger in it.
    enetPeer->data = nullptr;
}

// The checks on size and rate come before parsing, so a flood costs little work. Breaking them
// ends the connection, except that an unreliable packet over its size is merely dropped.
void RoomServer::OnReceive(ENetPeer* enetPeer, uint8_t channel, const ENetPacket& packet) {
    const uint32_t id = IdOf(enetPeer);
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.closing) return;
    Peer& peer = it->second;
    const double now = Now();
    if (packet.dataLength > kMaxMessageBytes)
        return Refuse(id, "too_large", protocol::DisconnectReason::TooLarge);
    // Two allowances are charged: one unit for each message here, and its length in bytes below.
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
    // Relays belong on the game channels and all other messages on the control channel. A relay on
    // the control channel compares true with false, a ping on a game channel false with true, and
    // both are refused.
    if (relay != (channel != protocol::kControlChannel))
        return Refuse(id, "wrong_channel", protocol::DisconnectReason::Malformed);
    switch (message.type) {
        case MessageType::Relay:
            return Relay(id, channel, (packet.flags & ENET_PACKET_FLAG_RELIABLE) != 0, message);
        case MessageType::JoinRandom:
        case MessageType::JoinOrCreate:
        case MessageType::Rejoin: {
            // A rejoin skips the directory and goes straight to this server's lobby. When
            // JoinThroughDirectory returns true, the join is already refused or parked and must
            // not reach the lobby here.
            if (directory_ && message.type != MessageType::Rejoin &&
                JoinThroughDirectory(id, message))
                return;
            JoinOutcome joined = message.type == MessageType::Rejoin
                                     ? lobby_.Rejoin(id, message.rejoin, Now())
                                 : message.type == MessageType::JoinRandom
                                     ? lobby_.JoinRandom(id)
                                     : lobby_.JoinOrCreate(id, message.room, message.maxPlayers,
                                                           message.flags, message.properties);
            if (joined.failure) {
                const std::string_view why = protocol::JoinFailureName(*joined.failure);
                // Only a bad name or bad properties also count as drops; other failures are just
                // logged as failed joins.
                if (*joined.failure == protocol::JoinFailure::BadRoomName ||
                    *joined.failure == protocol::JoinFailure::BadProperties)
                    Drop(id, why);
                TraceJoinFailed(id, *joined.failure);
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
            // Only an accepted change marks the room, so refused ones cause no traffic to Redis.
            if (refusal == Refusal::None) RoomChanged(lobby_.RoomOf(id));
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
    // Only dropped, not refused: a packet may well be under way when its sender leaves the room.
    if (!relay) return Drop(id, "not_in_room");
    // Only the game's own packets travel; whatever sender a payload names, the stamp is ours.
    if (!engine::ReadPacket(message.payload).ok())
        return Refuse(id, "malformed", protocol::DisconnectReason::Malformed);
    if (relay->to.empty()) return;
    const std::vector<uint8_t> stamped = protocol::WriteRelayed(relay->actor, message.payload);
    // One packet serves all receivers, as ENet counts references to it. It keeps the channel and
    // the reliability it came with.
    ENetPacket* packet = enet_packet_create(stamped.data(), stamped.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    for (uint32_t to : relay->to) {
        auto it = peers_.find(to);
        if (it == peers_.end() || it->second.closing) continue;
        enet_peer_send(it->second.peer, channel, packet);
        ++relayed_;
        ++relayedSinceStatus_;
    }
    // A count of 0 means no peer's queue took it, so ENet will not free it. Otherwise ENet does so
    // after the last peer is done with it.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RoomServer::Handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            return OnConnect(event.peer, event.data);
        case ENET_EVENT_TYPE_RECEIVE:
            // The packet is freed only after this returns, so handlers may read its bytes but must
            // copy what they keep.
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

// The directory is served on each pass, as joins wait on it; the rest runs once per kSweepSeconds.
void RoomServer::Tick(double now) {
    if (directory_) ServiceDirectory(now);
    // What follows walks every room and peer: a few times a second is soon enough for it.
    if (now < nextSweep_) return;
    nextSweep_ = now + kSweepSeconds;
    // The peer that held the seat is gone, so the leave is logged with id 0.
    for (const LeaveOutcome& over : lobby_.ExpireHolds(now)) TraceLeave(0, over, "hold_over");
    if (now >= nextCounts_) {
        nextCounts_ = now + kCountsIntervalSeconds;
        const std::vector<uint8_t> counts = protocol::WriteCounts(RegionCounts());
        for (uint32_t id : lobby_.PeersInLobby()) SendTo(id, counts);
    }
    // A refused peer that does not take its notice is cut off.
    for (auto it = peers_.begin(); it != peers_.end();) {
        if (it->second.closing && now - it->second.closingSince > kGoodbyeSeconds) {
            ENetPeer* peer = it->second.peer;
            // Moved on first, because OnDisconnect erases the entry it stood on.
            ++it;
            enet_peer_reset(peer);  // no event follows a reset
            // Called by hand to clean up; the reset leaves the data field alone, so the id can
            // still be read from it.
            OnDisconnect(peer, false);
        } else {
            ++it;
        }
    }
    if (now >= nextStatus_) {
        // The time really covered, lateness included: with an interval of 10 s and a status 0.3 s
        // late, the rate is divided by 10.3.
        const double interval = kStatusIntervalSeconds + (now - nextStatus_);
        nextStatus_ = now + kStatusIntervalSeconds;
        const protocol::LobbyCounts counts = lobby_.Counts();
        std::fprintf(stderr, "status: %zu peers, %u rooms, %.0f relayed/s, drops: %s%s\n",
                     peers_.size(), counts.rooms,
                     static_cast<double>(relayedSinceStatus_) / interval,
                     trace_.DropSummary().c_str(),
                     !directory_        ? ""
                     : directory_->up() ? ", redis: up"
                                        : ", redis: down");
        TraceLine line("status", now);
        line.Field("peers", uint64_t{peers_.size()})
            .Field("rooms", uint64_t{counts.rooms})
            .Field("relayed", relayed_);
        if (directory_) line.Field("redis_up", directory_->up());
        for (const auto& [limit, count] : trace_.drops()) line.Field("drop_" + limit, count);
        trace_.Write(std::move(line));
        relayedSinceStatus_ = 0;
    }
}

// The names form a set, so several changes to a room between two passes lead to one update.
void RoomServer::RoomChanged(const std::string& room) {
    if (directory_ && !room.empty()) changedRooms_.insert(room);
}

// This server's share is current and the others' is as old as the last heartbeat. While Redis is
// down theirs is zero, and the sum falls back to this server alone.
protocol::LobbyCounts RoomServer::RegionCounts() const {
    protocol::LobbyCounts counts = lobby_.Counts();
    if (!directory_) return counts;
    const protocol::LobbyCounts others = directory_->othersCounts();
    counts.playersOnline += others.playersOnline;
    counts.lookingForMatch += others.lookingForMatch;
    counts.rooms += others.rooms;
    counts.playersInRooms += others.playersInRooms;
    return counts;
}

// Returns true when the join is taken care of, either refused here or parked for an answer, and
// false when the caller should let the lobby answer now.
bool RoomServer::JoinThroughDirectory(uint32_t id, const protocol::Message& message) {
    // What this server can answer alone, it answers as a lone server does: its own rooms, and
    // whatever the lobby refuses before any directory is asked.
    if (!lobby_.RoomOf(id).empty()) return false;
    if (message.type == protocol::MessageType::JoinOrCreate) {
        if (lobby_.HasRoom(message.room) || !protocol::IsRoomName(message.room) ||
            !Lobby::ArePropertiesValid(message.properties))
            return false;
    } else if (lobby_.HasRandomRoom()) {
        return false;
    }
    // A peer may have one join waiting. A second is refused, and the first goes on undisturbed.
    if (waiting_.count(id)) {
        SendTo(id, protocol::WriteJoinFailed(protocol::JoinFailure::AlreadyInRoom));
        TraceJoinFailed(id, protocol::JoinFailure::AlreadyInRoom);
        return true;
    }
    // With the connection known to be down, the peer is told at once rather than after the full
    // wait.
    if (!directory_->up()) {
        SendTo(id, protocol::WriteJoinFailed(protocol::JoinFailure::DirectoryUnavailable));
        TraceJoinFailed(id, protocol::JoinFailure::DirectoryUnavailable);
        return true;
    }
    // Answers are matched by request, not by peer: a peer whose join timed out may ask again, and
    // the late answer to its first request then finds no entry.
    const uint64_t request = nextRequest_++;
    PendingJoin& join = pending_[request];
    join.peer = id;
    join.join = message;
    // The copy outlives the packet being handled, and a join makes no use of a payload.
    join.join.payload = {};
    join.until = Now() + kDirectoryAnswerSeconds;
    waiting_.insert(id);
    // A named join claims the name, so that two servers do not both open it; a random join only
    // looks for a room and claims nothing.
    if (message.type == protocol::MessageType::JoinOrCreate)
        directory_->Claim(request, message.room);
    else
        directory_->FindOpen(request);
    return true;
}

void RoomServer::OnDirectoryAnswer(PendingJoin pending, const RoomDirectory::Answer& answer) {
    const uint32_t id = pending.peer;
    const protocol::Message& m = pending.join;
    using Outcome = RoomDirectory::Outcome;
    auto fail = [&](protocol::JoinFailure why) {
        SendTo(id, protocol::WriteJoinFailed(why));
        TraceJoinFailed(id, why);
    };
    const bool random = m.type == protocol::MessageType::JoinRandom;
    if (answer.outcome == Outcome::Unavailable)
        return fail(protocol::JoinFailure::DirectoryUnavailable);
    // An answer that names this very server falls through to the lobby, as a redirect would send
    // the client back to where it already is.
    if (answer.outcome == Outcome::Elsewhere && answer.server != publicAddress_) {
        trace_.Write(TraceLine("redirect", Now())
                         .Field("peer", uint64_t{id})
                         .Field("room", answer.room)
                         .Field("server", answer.server));
        return SendTo(id, protocol::WriteRedirect(answer.server, answer.room));
    }
    // A room may have opened here while the question was out, so a random join fails only if there
    // is still none.
    if (random && !lobby_.HasRandomRoom()) return fail(protocol::JoinFailure::NoOpenRoom);
    // The name is this server's (or a room opened here meanwhile): the lobby answers.
    JoinOutcome joined = random
                             ? lobby_.JoinRandom(id)
                             : lobby_.JoinOrCreate(id, m.room, m.maxPlayers, m.flags, m.properties);
    if (joined.failure) return TraceJoinFailed(id, *joined.failure);
    TraceJoin(id, joined, "join");
}

// The answers come first, so one that is already in beats its deadline. Room changes follow, so a
// room created by such an answer is published in the same call.
void RoomServer::ServiceDirectory(double now) {
    for (const RoomDirectory::Answer& answer : directory_->TakeAnswers()) {
        auto it = pending_.find(answer.request);
        if (it == pending_.end()) continue;  // refused already for taking too long
        // Taken out before the erase, which destroys the entry.
        PendingJoin join = std::move(it->second);
        pending_.erase(it);
        // The peer may have gone meanwhile (peer ids are never reused).
        if (!waiting_.erase(join.peer) || !peers_.count(join.peer)) continue;
        OnDirectoryAnswer(std::move(join), answer);
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.until > now) {
            ++it;
            continue;
        }
        const uint32_t id = it->second.peer;
        it = pending_.erase(it);
        // OnDisconnect removes the id from waiting_, so a failed erase means the peer has left and
        // nobody needs a reply.
        if (!waiting_.erase(id)) continue;
        SendTo(id, protocol::WriteJoinFailed(protocol::JoinFailure::DirectoryUnavailable));
        TraceJoinFailed(id, protocol::JoinFailure::DirectoryUnavailable);
    }
    if (now >= nextRefresh_) {
        // Every room again, so entries outlive nothing and a restarted Redis learns them all.
        nextRefresh_ = now + kRoomRefreshSeconds;
        for (std::string& room : lobby_.RoomNames()) changedRooms_.insert(std::move(room));
    }
    for (const std::string& room : changedRooms_) {
        // A changed room without a summary no longer exists here, so its entry is removed.
        if (std::optional<RoomSummary> summary = lobby_.Summary(room))
            directory_->Put(*summary);
        else
            directory_->Remove(room);
    }
    changedRooms_.clear();
    if (now >= nextBeat_) {
        nextBeat_ = now + kHeartbeatSeconds;
        directory_->Beat(lobby_.Counts());
    }
}

// Loops until the signal flag is set, then says goodbye. The flag is looked at once per pass, and
// the wait for datagrams is at most 10 ms.
void RoomServer::Run(const volatile std::sig_atomic_t& stop) {
    ENetEvent event;
    double lastPass = -1.0;
    while (!stop) {
        if (faults_) faults_->Pump();
        // Wakes on the first datagram (or for ENet's timers); then reads everything that is
        // waiting, handles it, and sends once.
        enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
        // A join waiting on the directory is answered within a millisecond of its answer.
        const enet_uint32 waitMs = pending_.empty() ? 10 : 1;
        if (enet_socket_wait(host_->socket, &wait, waitMs) == 0 &&
            (wait & ENET_SOCKET_WAIT_RECEIVE)) {
            // Every ENet call that reads or sends walks all of the host's peers, and every
            // datagram is a system call: a busy server lets datagrams gather a moment between
            // passes, so each pass reads many and sends each peer one datagram.
            const double since = Now() - lastPass;
            // Sleeps only for the rest of the interval: if passes were 4 ms apart and the last
            // began 1 ms ago, that is 3 ms. A wait that times out skips this and still runs ENet's
            // timers below.
            if (since < kPassSeconds)
                std::this_thread::sleep_for(std::chrono::duration<double>(kPassSeconds - since));
            lastPass = Now();
        }
        for (int reads = 0;; ++reads) {
            const enet_uint32 before = host_->totalReceivedPackets;
            // With a timeout of 0 this does not block. It returns one event, and
            // enet_host_check_events then hands out those already queued without reading the
            // socket again. An error is negative and ends the inner loop.
            int got = enet_host_service(host_, &event, 0);
            while (got > 0) {
                Handle(event);
                got = enet_host_check_events(host_, &event);
            }
            // ENet reads a bounded number of datagrams at a time; a full read may have left more.
            if (host_->totalReceivedPackets - before < kEnetDatagramsPerRead ||
                reads + 1 >= kMaxReadsPerPass)
                break;
        }
        // Sends what the handlers queued. What Tick queues afterwards goes out with the next pass.
        enet_host_flush(host_);
        FitPeerSlots();
        Tick(Now());
    }
    SayGoodbye();
}

// ENet walks every slot it allocated (up to 4095) for every read and send, though it gives
// each new connection the lowest free slot: the walk is kept to the slots in use and a margin.
void RoomServer::FitPeerSlots() {
    // Only the free slots at the end are cut; a free one between used ones stays. If slot 9 is the
    // highest in use, used is 10, and a margin of 16 would give a count of 26.
    size_t used = host_->peerCount;
    while (used > 0 && host_->peers[used - 1].state == ENET_PEER_STATE_DISCONNECTED) --used;
    host_->peerCount = std::min(allocatedPeers_, used + kSparePeerSlots);
}

// The rooms leave the directory first, so other servers stop sending players here. Then the peers
// get their notice and have up to kGoodbyeSeconds to confirm it.
void RoomServer::SayGoodbye() {
    trace_.Write(TraceLine("stop", Now()).Field("peers", uint64_t{peers_.size()}));
    if (directory_) {
        for (const std::string& room : lobby_.RoomNames()) directory_->Remove(room);
        directory_->Leave();
    }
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
            // Passing false means no seat is held, as the server that would hold it is stopping.
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) OnDisconnect(event.peer, false);
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
    }
    // Whoever did not confirm in time is cut off. A reset raises no event, so the entries are
    // cleared by hand.
    for (auto& [id, peer] : peers_) enet_peer_reset(peer.peer);
    peers_.clear();
}

}  // namespace brawlmere_server
