/*
 * Runs a round of latency checks over one ENet client host. Start makes an entry per address and
 * begins the name lookups. Each Poll connects the names that have resolved, drains the waiting
 * ENet events and hands back whatever finished. An entry goes from lookup to connection, then
 * Welcome, Ping and Pong, and leaves pending_ when its result is reported, so an empty list means
 * the round is over. Nothing moves unless Poll is called.
 */
#include "engine/net/region_pinger.hpp"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "engine/net/enet_transport.hpp"
#include "engine/net/host_resolver.hpp"
#include "engine/net/protocol.hpp"

namespace engine {

RegionPinger::RegionPinger(uint32_t gameVersion) : gameVersion_(gameVersion) {
    enet_initialize();
}

RegionPinger::~RegionPinger() {
    Stop();
}

double RegionPinger::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The peers live inside the host's memory, so they are disconnected before the host is destroyed.
// With nothing running this does nothing, so Start and the destructor both call it
// unconditionally.
void RegionPinger::Stop() {
    for (Pending& p : pending_)
        if (p.peer) enet_peer_disconnect_now(p.peer, 0);
    pending_.clear();
    if (host_) enet_host_destroy(host_);
    host_ = nullptr;
}

void RegionPinger::Start(const std::vector<std::string>& addresses) {
    Stop();
    // A null address makes a client-only host. One peer slot per address is enough, as each entry
    // connects once at most.
    host_ = enet_host_create(nullptr, std::max<size_t>(1, addresses.size()),
                             protocol::kChannelCount, 0, 0);
    startedAt_ = Now();
    for (const std::string& text : addresses) {
        Pending pending{text, 0, nullptr, nullptr, 0.0, nextToken_++};
        // An address that does not parse keeps a null resolver and a null peer; Poll's last loop
        // reports such an entry as unanswered.
        if (const std::optional<ServerAddress> parsed = ParseServerAddress(text); parsed && host_) {
            pending.port = parsed->port;
            pending.resolving = std::make_shared<HostResolver>(parsed->host);
        }
        pending_.push_back(std::move(pending));
    }
    ConnectResolved();
}

// Connects to each server whose address has become known; an unknown name gets no answer.
void RegionPinger::ConnectResolved() {
    for (Pending& p : pending_) {
        if (!p.resolving || !p.resolving->done()) continue;
        const std::optional<uint32_t> host = p.resolving->address();
        // Dropping the resolver marks the lookup as over, so an entry is connected only once. If
        // no peer follows, Poll reports it unanswered.
        p.resolving.reset();
        if (!host) continue;
        ENetAddress address{};
        address.host = *host;
        address.port = p.port;
        p.peer = enet_host_connect(host_, &address, protocol::kChannelCount,
                                   protocol::ConnectData(gameVersion_));
    }
}

std::vector<RegionPinger::Result> RegionPinger::Poll() {
    std::vector<Result> results;
    if (pending_.empty()) return results;
    auto find = [this](const ENetPeer* peer) {
        return std::find_if(pending_.begin(), pending_.end(),
                            [peer](const Pending& p) { return p.peer == peer; });
    };
    // Erasing invalidates iterators into pending_, so the caller must not use `it` afterwards; the
    // event loop looks the peer up afresh for each event.
    auto finish = [&](std::vector<Pending>::iterator it, std::optional<double> ms) {
        if (it->peer) enet_peer_disconnect_now(it->peer, 0);
        results.push_back({it->address, ms});
        pending_.erase(it);
    };
    if (host_) ConnectResolved();
    ENetEvent event;
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        auto it = find(event.peer);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const protocol::ReadResult read =
                protocol::ReadMessage({event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            // The packet is already destroyed here, so every path below works from the decoded
            // message alone.
            if (it == pending_.end() || !read.message) continue;
            if (read.message->type == protocol::MessageType::Welcome) {
                // Timed from here: the connect handshake is not what a match feels.
                const std::vector<uint8_t> ping = protocol::WritePing(it->token);
                enet_peer_send(
                    it->peer, protocol::kControlChannel,
                    enet_packet_create(ping.data(), ping.size(), ENET_PACKET_FLAG_RELIABLE));
                it->sentAt = Now();
            } else if (read.message->type == protocol::MessageType::Pong &&
                       read.message->token == it->token && it->sentAt > 0.0) {
                finish(it, (Now() - it->sentAt) * 1000.0);
            }
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT && it != pending_.end()) {
            // Cleared first so that finish does not disconnect a peer ENet has already let go.
            it->peer = nullptr;  // gone: no answer
            finish(it, std::nullopt);
        }
    }
    // Sends the Pings queued above now; otherwise they would wait for the next Poll and add a
    // frame to the measured time.
    if (host_) enet_host_flush(host_);
    const bool late = Now() - startedAt_ > kTimeoutSeconds;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An entry also ends early when it has neither a peer nor a lookup, since no event can
        // ever arrive for it.
        if (late || (!it->peer && !it->resolving)) {
            if (it->peer) enet_peer_reset(it->peer);
            results.push_back({it->address, std::nullopt});
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return results;
}

}  // namespace engine
