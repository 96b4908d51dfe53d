/*
 * Keeps one client connection to a game server alive over ENet, moving through the phases Idle,
 * Resolving, Connecting, Connected and Closing and ending back at Idle through Finish. Poll drives
 * it: one call advances a name lookup, drains ENet's events, checks the time-outs and flushes what
 * was queued. Relayed packets go straight to the deliver callback, while what happens to the
 * connection and the room is queued in events_ until PollEvents hands it out. A join may be
 * redirected to another server; that server gets a second peer on the same ENet host, which
 * replaces peer_ only once it has sent its Welcome.
 */
#include "engine/net/enet_transport.hpp"

#include <enet/enet.h>

#include <charconv>
#include <chrono>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/host_resolver.hpp"
#include "engine/net/net_fault_filter.hpp"
#include "engine/net/protocol.hpp"

namespace engine {

const char* DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::Requested:
            return "requested";
        case DisconnectCause::RegionSwitch:
            return "region_switch";
        case DisconnectCause::Lost:
            return "lost";
        case DisconnectCause::Refused:
            return "refused";
    }
    // Reached only by a value that is none of the enumerators, which reads as a lost connection.
    return "lost";
}

// Splits at the last colon and needs text on both sides. "play.local:5055" gives the host
// "play.local" and port 5055, while "play.local", ":5055" and "play.local:" give nullopt.
std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size())
        return std::nullopt;
    unsigned port = 0;
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, port);
    // from_chars stops at the first character that is no digit, so p != end turns down "80x".
    // Parsing into an unsigned lets 70000 be read whole and refused here instead of wrapping when
    // narrowed to 16 bits.
    if (ec != std::errc() || p != end || port == 0 || port > 65535) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    // Spaces, control characters and bytes outside ASCII are refused, whether char is signed or
    // not: a negative char falls under the first test.
    for (char c : host)
        if (c <= ' ' || c > '~') return std::nullopt;
    return ServerAddress{std::string(host), static_cast<uint16_t>(port)};
}

EnetTransport::EnetTransport(uint32_t gameVersion, std::optional<NetFaultSpec> faults)
    : gameVersion_(gameVersion), faultSpec_(faults) {
    enet_initialize();  // nothing to set up on this platform, but ENet asks for it
}

// Peers live inside the ENet host, so both are dealt with before it is destroyed. No Disconnected
// event is queued on this path.
EnetTransport::~EnetTransport() {
    if (redirect_ && redirect_->peer) enet_peer_reset(redirect_->peer);
    if (peer_) {
        // The server hears of it at once rather than by a time-out.
        enet_peer_disconnect_now(peer_, static_cast<uint32_t>(protocol::DisconnectReason::Leaving));
        peer_ = nullptr;
    }
    // The filter was attached to the host, so it goes while the host still exists.
    faults_.reset();
    if (host_) enet_host_destroy(host_);
}

// A steady clock, so changing the system time neither triggers nor delays a time-out.
// phaseStarted_, rejoinBy_ and a ticket's validUntil are all readings of it.
double EnetTransport::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Zero until the server's Welcome has arrived, and again after the connection ends.
uint32_t EnetTransport::roundTripMs() const {
    return peer_ && welcomed_ ? peer_->roundTripTime : 0;
}

// Does nothing unless the transport is idle. A failure is not returned: it arrives as a
// Disconnected event, even for an address that cannot be parsed.
void EnetTransport::Connect(std::string_view address) {
    if (phase_ != Phase::Idle) return;
    addressText_ = std::string(address);
    const std::optional<ServerAddress> parsed = ParseServerAddress(address);
    if (!parsed) return Finish(DisconnectCause::Lost, "bad_address");
    address_ = *parsed;
    // A name is looked up off the main thread, since a resolver may take seconds.
    resolving_ = std::make_unique<HostResolver>(address_.host);
    phase_ = Phase::Resolving;
    phaseStarted_ = Now();
    // If the lookup is already done, connecting starts within this call instead of at the next
    // poll.
    ResolveStep();
}

void EnetTransport::ResolveStep() {
    if (phase_ != Phase::Resolving || !resolving_) return;
    if (!resolving_->done()) {
        // A resolver that hangs is given up on as a connect that is not answered.
        if (Now() - phaseStarted_ > kConnectTimeoutSeconds) {
            // Finish does not touch resolving_, so each path that ends a lookup drops it first.
            resolving_.reset();
            Finish(DisconnectCause::Lost, "timeout");
        }
        return;
    }
    const std::optional<uint32_t> resolved = resolving_->address();
    resolving_.reset();
    if (!resolved) return Finish(DisconnectCause::Lost, "unknown_host");
    StartConnecting(*resolved);
}

// The host is made on the first connect and kept for later ones; only the destructor frees it. The
// same goes for the fault filter, and failing to attach it does not stop the connection.
void EnetTransport::StartConnecting(uint32_t hostAddress) {
    // The server, the one a redirect names while we move over to it, and the one we left while
    // it says goodbye.
    if (!host_) host_ = enet_host_create(nullptr, 3, protocol::kChannelCount, 0, 0);
    if (!host_) return Finish(DisconnectCause::Lost, "no_socket");
    if (faultSpec_ && !faults_) {
        faults_ = std::make_unique<NetFaultFilter>(*faultSpec_);
        if (!faults_->Attach(host_, nullptr)) {
            log::Warning("The network fault filter could not open its socket; none are added");
            faults_.reset();
        }
    }
    ENetAddress address{};
    address.host = hostAddress;
    address.port = address_.port;
    peer_ = enet_host_connect(host_, &address, protocol::kChannelCount,
                              protocol::ConnectData(gameVersion_));
    if (!peer_) return Finish(DisconnectCause::Lost, "no_socket");
    phase_ = Phase::Connecting;
    // The clock starts again here, so a slow lookup does not eat into the time allowed for the
    // server's answer.
    phaseStarted_ = Now();
}

// Before the connection stands there is nobody to say goodbye to, so it ends at once. Once
// connected it only asks ENet to disconnect, and Service calls Finish when that is confirmed or
// has taken too long. A second call while closing is ignored, so the first cause is the one
// reported.
void EnetTransport::Disconnect(DisconnectCause cause) {
    switch (phase_) {
        case Phase::Idle:
        case Phase::Closing:
            return;
        case Phase::Resolving:
        case Phase::Connecting:
            resolving_.reset();
            if (peer_) enet_peer_reset(peer_);
            peer_ = nullptr;
            return Finish(cause, {});
        case Phase::Connected:
            closingCause_ = cause;
            phase_ = Phase::Closing;
            phaseStarted_ = Now();
            enet_peer_disconnect(peer_, static_cast<uint32_t>(protocol::DisconnectReason::Leaving));
            return;
    }
}

// The common end of every connection attempt. It only forgets peer_, so the caller must have reset
// the peer already, unless ENet itself reported it disconnected.
void EnetTransport::Finish(DisconnectCause cause, std::string why) {
    if (redirect_) {
        if (redirect_->peer) enet_peer_reset(redirect_->peer);
        redirect_.reset();  // a lookup still running finishes on its own thread
    }
    join_.clear();
    redirects_ = 0;
    redirectRejoin_.reset();
    phase_ = Phase::Idle;
    welcomed_ = false;
    peer_ = nullptr;
    // Only a lost connection leaves a seat held on the server: one lost in the room starts its
    // window, and one lost on the way back keeps the ticket it was given until that ends.
    const bool lost = cause == DisconnectCause::Lost && rejoin_;
    // inRoom() has to be asked before LeaveRoomState below wipes the actors. Lost in a room at
    // time 100, the seat is good until 100 + kRejoinWindowSeconds; a reconnect that fails before
    // then changes neither the token nor the deadline, so failed attempts do not stretch the
    // window.
    if (lost && inRoom()) {
        rejoinBy_ = Now() + kRejoinWindowSeconds;
    } else if (!lost || Now() >= rejoinBy_) {
        rejoin_.reset();
        rejoinBy_ = 0.0;
    }
    LeaveRoomState();
    NetworkEvent event;
    event.kind = NetworkEvent::Kind::Disconnected;
    event.cause = cause;
    event.text = std::move(why);
    events_.push_back(std::move(event));
}

// room_ is kept on purpose: SendJoin and TakeRejoinTicket still need the name of the room the held
// seat is in.
void EnetTransport::LeaveRoomState() {
    actor_ = master_ = 0;
    actors_.clear();
}

// Silently drops the message unless the server has welcomed us, so callers need not check the
// phase.
void EnetTransport::Send(const std::vector<uint8_t>& message, uint8_t channel, bool reliable) {
    if (phase_ != Phase::Connected || !welcomed_ || message.empty()) return;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(),
                                            reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet once it is queued; when queuing fails it is still ours to free.
    if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetTransport::SendToOthers(std::span<const uint8_t> packet) {
    // With fewer than two actors there is nobody else in the room to receive it.
    if (!inRoom() || actors_.size() < 2) return;
    Send(protocol::WriteRelay(packet), protocol::kReliableChannel, true);
}

void EnetTransport::SendToOthersUnreliable(std::span<const uint8_t> packet) {
    if (!inRoom() || actors_.size() < 2) return;
    // The size is checked after wrapping, so the relay header counts towards the limit too.
    const std::vector<uint8_t> message = protocol::WriteRelay(packet);
    // The server drops larger unreliable packets: one datagram each.
    if (message.size() > kMaxUnreliableBytes) {
        log::Warning("Unreliable packet of ", message.size(), " bytes not sent");
        return;
    }
    Send(message, protocol::kUnreliableChannel, false);
}

// Only the master may publish, and nothing is changed locally: PropertiesChanged is queued when a
// Properties message comes from the server.
void EnetTransport::PublishRoomProperties(const RoomProperties& changed) {
    if (!inRoom() || actor_ != master_) return;
    const std::vector<uint8_t> message = protocol::WriteSetProperties(changed);
    if (message.empty()) {
        log::Warning(
            "Room properties not sent: only short names with ints, floats, bools or "
            "short texts travel");
        return;
    }
    Send(message, protocol::kControlChannel, true);
}

// Hands the held seat over rather than copying it: the token is moved out, so this transport will
// not use it as well. Gives nullopt without a token, while in a room, or once the window has
// passed.
std::optional<RejoinTicket> EnetTransport::TakeRejoinTicket() {
    if (!rejoin_ || inRoom() || Now() >= rejoinBy_) return std::nullopt;
    RejoinTicket ticket{room_, *std::exchange(rejoin_, std::nullopt), rejoinBy_};
    rejoinBy_ = 0.0;
    return ticket;
}

// Replaces whatever seat was held here. The deadline is not checked now but in SendJoin, when the
// ticket would be used.
void EnetTransport::GiveRejoinTicket(const RejoinTicket& ticket) {
    if (inRoom()) return;
    room_ = ticket.room;
    rejoin_ = ticket.token;
    rejoinBy_ = ticket.validUntil;
}

void EnetTransport::SendJoin(std::vector<uint8_t> join, std::string_view room) {
    if (redirect_) return FailJoin(protocol::JoinFailure::AlreadyInRoom);  // one join at a time
    // Kept until the join is answered, because a redirect has to repeat it on another server.
    join_ = join;
    redirects_ = 0;
    redirectRejoin_.reset();
    // A held seat is tried first when the join would accept that room. With a seat in "A",
    // JoinRandom (empty name) and a join of "A" send the rejoin, while a join of "B" goes out
    // directly. The real join waits in joinAfterRejoin_ in case the seat is gone.
    if (rejoin_ && !inRoom() && Now() < rejoinBy_ && (room.empty() || room == room_)) {
        joinAfterRejoin_ = std::move(join);
        Send(protocol::WriteRejoin(*rejoin_), protocol::kControlChannel, true);
        return;
    }
    Send(join, protocol::kControlChannel, true);
}

void EnetTransport::JoinRandom() {
    SendJoin(protocol::WriteJoinRandom(), {});
}

void EnetTransport::JoinOrCreate(std::string_view name, const RoomOptions& options) {
    const uint8_t flags = static_cast<uint8_t>((options.isVisible ? protocol::kFlagVisible : 0) |
                                               (options.isOpen ? protocol::kFlagOpen : 0));
    // The player limit travels as one byte, so it is clamped instead of wrapping: 300 becomes 255
    // and -1 becomes 0.
    const std::vector<uint8_t> message = protocol::WriteJoinOrCreate(
        name, static_cast<uint8_t>(std::clamp(options.maxPlayers, 0, 255)), flags,
        options.customProperties);
    // An empty message means the request could not be written; the failure is queued here without
    // asking the server.
    if (message.empty()) {
        NetworkEvent event;
        event.kind = NetworkEvent::Kind::JoinFailed;
        event.text = std::string(protocol::JoinFailureName(protocol::JoinFailure::BadRoomName));
        events_.push_back(std::move(event));
        return;
    }
    SendJoin(message, name);
}

// The Left event is not queued here; it follows when the server's Left message arrives.
void EnetTransport::LeaveRoom() {
    if (!inRoom()) return;
    Send(protocol::WriteLeave(), protocol::kControlChannel, true);
    // Out at once here: nothing more from the room is taken, and no seat is kept.
    LeaveRoomState();
    rejoin_.reset();
}

// Cases that break queue the event they filled in at the end; cases that return report nothing
// through events_.
void EnetTransport::OnMessage(std::span<const uint8_t> bytes, const Deliver& deliver) {
    using protocol::MessageType;
    const protocol::ReadResult read = protocol::ReadMessage(bytes);
    if (!read.message) {
        log::Warning("A message from the server was dropped: ", read.error);
        return;
    }
    const protocol::Message& m = *read.message;
    NetworkEvent event;
    switch (m.type) {
        case MessageType::Welcome:
            // Opens Send, which drops everything before this point.
            welcomed_ = true;
            event.kind = NetworkEvent::Kind::Connected;
            event.text = addressText_;
            event.region = m.region;
            break;
        // Delivered at once, while membership events wait for PollEvents, so a new player's first
        // packet can reach the caller before the PlayerJoined event does.
        case MessageType::Relayed:
            // The server's stamp says who sent it; packets from outside the room are stale.
            if (inRoom() && m.actor != actor_ &&
                std::find(actors_.begin(), actors_.end(), m.actor) != actors_.end())
                deliver(m.actor, m.payload);
            return;
        case MessageType::Joined:
            // The join is settled, so everything kept for retrying it is cleared. The new token
            // replaces the old one, and its deadline stays 0 until the connection is lost.
            joinAfterRejoin_.clear();
            join_.clear();
            redirectRejoin_.reset();
            rejoin_ = m.rejoin;
            rejoinBy_ = 0.0;
            room_ = m.room;
            actor_ = m.actor;
            master_ = m.master;
            actors_ = m.actors;
            event.kind = NetworkEvent::Kind::Joined;
            event.room.name = m.room;
            event.room.options.maxPlayers = m.maxPlayers;
            event.room.options.isVisible = (m.flags & protocol::kFlagVisible) != 0;
            event.room.options.isOpen = (m.flags & protocol::kFlagOpen) != 0;
            event.room.options.customProperties = m.properties;
            event.actor = m.actor;
            event.master = m.master;
            event.actors = m.actors;
            break;
        case MessageType::JoinFailed:
            // Taking the parked join out empties joinAfterRejoin_, so another SeatGone with
            // nothing parked is reported as a failed join instead of retrying forever.
            if (m.failure == protocol::JoinFailure::SeatGone && !joinAfterRejoin_.empty()) {
                // The old seat is gone: the join asked for goes ahead as if there were none. On a
                // cluster the seat may be on the server the join is sent on to.
                redirectRejoin_ = std::exchange(rejoin_, std::nullopt);
                Send(std::exchange(joinAfterRejoin_, {}), protocol::kControlChannel, true);
                return;
            }
            join_.clear();
            redirectRejoin_.reset();
            event.kind = NetworkEvent::Kind::JoinFailed;
            event.text = std::string(protocol::JoinFailureName(m.failure));
            break;
        case MessageType::Redirect:
            StartRedirect(m);
            return;
        case MessageType::PlayerJoined:
            if (!inRoom()) return;
            // This list must follow the server's, since relayed packets from an actor not in it
            // are dropped.
            actors_.push_back(m.actor);
            event.kind = NetworkEvent::Kind::PlayerJoined;
            event.actor = m.actor;
            break;
        case MessageType::PlayerLeft:
            if (!inRoom()) return;
            std::erase(actors_, m.actor);
            event.kind = NetworkEvent::Kind::PlayerLeft;
            event.actor = m.actor;
            break;
        case MessageType::PlayerAway:
        case MessageType::PlayerBack:
            // The seat stays the other's while it is held: the actors do not change.
            if (!inRoom()) return;
            event.kind = m.type == MessageType::PlayerAway ? NetworkEvent::Kind::PlayerAway
                                                           : NetworkEvent::Kind::PlayerBack;
            event.actor = m.actor;
            break;
        case MessageType::MasterChanged:
            if (!inRoom()) return;
            master_ = m.actor;
            event.kind = NetworkEvent::Kind::MasterChanged;
            event.actor = m.actor;
            break;
        case MessageType::Properties:
            if (!inRoom()) return;
            event.kind = NetworkEvent::Kind::PropertiesChanged;
            event.room.options.customProperties = m.properties;
            break;
        case MessageType::Counts:
            event.kind = NetworkEvent::Kind::Counts;
            event.counts = {static_cast<int>(m.counts.playersOnline),
                            static_cast<int>(m.counts.lookingForMatch),
                            static_cast<int>(m.counts.rooms),
                            static_cast<int>(m.counts.playersInRooms)};
            break;
        case MessageType::Left:
            event.kind = NetworkEvent::Kind::Left;
            break;
        default:
            return;  // a client's message, or a pong nobody asked for
    }
    events_.push_back(std::move(event));
}

void EnetTransport::Service(const Deliver& deliver) {
    ResolveStep();
    if (!host_) return;
    if (faults_) faults_->Pump();
    if (redirect_ && redirect_->resolving && redirect_->resolving->done()) {
        const std::optional<uint32_t> resolved = redirect_->resolving->address();
        redirect_->resolving.reset();
        // The lookup may outlast its purpose: the connection may be closing by now, or the join
        // already answered.
        if (phase_ != Phase::Connected || join_.empty()) {
            redirect_.reset();  // the join it was for is over
        } else if (!resolved) {
            FailRedirect("unknown host");
        } else {
            ConnectRedirect(*resolved);
        }
    }
    ENetEvent event;
    // A zero timeout keeps this from blocking; the loop takes everything waiting. host_ and
    // redirect_ are looked at again on each turn because handling an event can change them.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        if (redirect_ && event.peer && event.peer == redirect_->peer) {
            ServiceRedirect(event);
            continue;
        }
        if (event.peer && event.peer != peer_) {
            // The server we moved away from, saying goodbye.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            continue;
        }
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                phase_ = Phase::Connected;  // welcomed once the server's Welcome arrives
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnMessage({event.packet->data, event.packet->dataLength}, deliver);
                // Freed only after OnMessage, which reads straight from the packet's memory.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // While closing, the cause given to Disconnect wins over the reason in the event.
                // Otherwise zero data is taken as a time-out and other values as the server's
                // reason.
                if (phase_ == Phase::Closing) {
                    Finish(closingCause_, {});
                } else if (event.data == 0) {
                    Finish(DisconnectCause::Lost, "timeout");
                } else {
                    const auto reason = static_cast<protocol::DisconnectReason>(event.data);
                    // A server going away is lost, not a refusal: coming back later may work.
                    Finish(reason == protocol::DisconnectReason::ServerShutdown
                               ? DisconnectCause::Lost
                               : DisconnectCause::Refused,
                           std::string(protocol::DisconnectReasonName(reason)));
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    // Connecting and waiting for the Welcome share one allowance, since phaseStarted_ is not reset
    // when ENet connects. This also ends a connection whose server accepts it but never greets.
    const double waited = Now() - phaseStarted_;
    if ((phase_ == Phase::Connecting || (phase_ == Phase::Connected && !welcomed_)) &&
        waited > kConnectTimeoutSeconds) {
        if (peer_) enet_peer_reset(peer_);
        Finish(DisconnectCause::Lost, "timeout");
    } else if (phase_ == Phase::Closing && waited > kDisconnectTimeoutSeconds) {
        if (peer_) enet_peer_reset(peer_);
        Finish(closingCause_, {});
    }
    if (redirect_ && Now() - redirect_->started > kConnectTimeoutSeconds) FailRedirect("no answer");
    // Sends what was queued during this call now instead of at the next poll.
    if (host_) enet_host_flush(host_);
}

// Only queues the event and leaves join_ alone: when SendJoin refuses a second join, the first one
// must carry on undisturbed.
void EnetTransport::FailJoin(protocol::JoinFailure failure) {
    NetworkEvent event;
    event.kind = NetworkEvent::Kind::JoinFailed;
    event.text = std::string(protocol::JoinFailureName(failure));
    events_.push_back(std::move(event));
}

void EnetTransport::StartRedirect(const protocol::Message& redirect) {
    if (join_.empty() || redirect_ || inRoom()) return;  // no join of ours is waiting for it
    const std::optional<ServerAddress> parsed = ParseServerAddress(redirect.address);
    // Counted per join, as SendJoin resets the counter. It stops servers that keep pointing at
    // each other from passing a join around forever. An address that does not parse is refused
    // before it is counted.
    if (!parsed || ++redirects_ > kMaxRedirects) {
        log::Warning("A redirect to ", redirect.address, " was not followed");
        join_.clear();
        return FailJoin(protocol::JoinFailure::RedirectFailed);
    }
    log::Info("The room ", redirect.room, " is on ", redirect.address, "; moving there");
    redirect_ = Redirect{};  // clang finds no default constructor here for emplace
    redirect_->address = *parsed;
    redirect_->text = redirect.address;
    redirect_->started = Now();
    ENetAddress numeric{};
    // Zero means the host was a numeric address, which needs no lookup and is connected to right
    // away.
    if (enet_address_set_host_ip(&numeric, parsed->host.c_str()) == 0)
        ConnectRedirect(numeric.host);
    else
        redirect_->resolving = std::make_shared<HostResolver>(parsed->host);
}

void EnetTransport::ConnectRedirect(uint32_t hostAddress) {
    ENetAddress address{};
    address.host = hostAddress;
    address.port = redirect_->address.port;
    // Restarted so that the lookup and the connection each get the full time-out.
    redirect_->started = Now();
    redirect_->peer = enet_host_connect(host_, &address, protocol::kChannelCount,
                                        protocol::ConnectData(gameVersion_));
    // FailRedirect clears redirect_, so nothing may use it after this call.
    if (!redirect_->peer) FailRedirect("no free peer");
}

// Gives up the move and the join with it, but leaves peer_ untouched: the player stays connected
// to the present server and gets a JoinFailed event.
void EnetTransport::FailRedirect(std::string_view why) {
    log::Warning("The server ", redirect_->text, " a redirect named could not be reached (", why,
                 "); staying on ", addressText_);
    if (redirect_->peer) enet_peer_reset(redirect_->peer);
    redirect_.reset();
    join_.clear();
    redirectRejoin_.reset();
    FailJoin(protocol::JoinFailure::RedirectFailed);
}

void EnetTransport::ServiceRedirect(const ENetEvent& event) {
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        // ENet has already ended this peer, so it is cleared to keep FailRedirect from resetting
        // it.
        redirect_->peer = nullptr;
        return FailRedirect(event.data ? protocol::DisconnectReasonName(
                                             static_cast<protocol::DisconnectReason>(event.data))
                                       : "timeout");
    }
    // The connect event needs no action, since the move waits for the Welcome.
    if (event.type != ENET_EVENT_TYPE_RECEIVE) return;
    const protocol::ReadResult read =
        protocol::ReadMessage({event.packet->data, event.packet->dataLength});
    enet_packet_destroy(event.packet);
    // Nothing but the welcome is expected before the join is sent.
    if (!read.message || read.message->type != protocol::MessageType::Welcome) return;
    // The join was settled or the connection began closing in the meantime, so the new server is
    // left again. Its remaining events match neither peer and are discarded in Service.
    if (phase_ != Phase::Connected || join_.empty()) {
        enet_peer_disconnect(redirect_->peer,
                             static_cast<uint32_t>(protocol::DisconnectReason::Leaving));
        redirect_.reset();
        return;
    }
    // Welcomed: the old server is left (we sit in none of its rooms) and the join goes here.
    if (peer_)
        enet_peer_disconnect(peer_, static_cast<uint32_t>(protocol::DisconnectReason::Leaving));
    // From here on the old server's events count as a stranger's. phase_ and welcomed_ stay as
    // they were, so Send works at once and no second Connected event is queued.
    peer_ = redirect_->peer;
    addressText_ = redirect_->text;
    address_ = redirect_->address;
    redirect_.reset();
    // The seat the old server did not know is tried here first, with the join parked again behind
    // it. join_ stays filled in case this server redirects too.
    if (redirectRejoin_) {
        joinAfterRejoin_ = join_;
        rejoin_ = std::exchange(redirectRejoin_, std::nullopt);
        Send(protocol::WriteRejoin(*rejoin_), protocol::kControlChannel, true);
        return;
    }
    Send(join_, protocol::kControlChannel, true);
}

void EnetTransport::Poll(const Deliver& deliver) {
    Service(deliver);
}

void EnetTransport::PollEvents(const Notify& notify) {
    while (!events_.empty()) {
        NetworkEvent event = std::move(events_.front());
        // Removed before the callback runs, so a handler may call back into the transport. Events
        // it causes go to the back of the queue and are handed out in this same loop.
        events_.pop_front();
        notify(event);
    }
}

}  // namespace engine
