#pragma once
// What carries packets between the peers of a room. The session hands it finished packets and
// polls it once a frame; everything above it (views, calls, creation) is the same whether the
// packets go nowhere (offline) or over the network. A networked transport also connects to a
// server, joins and leaves rooms and reports how that goes as events; none of its calls waits.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/network_event.hpp"
#include "engine/net/network_room.hpp"

namespace engine {

class NetworkTransport {
public:
    using Deliver = std::function<void(int fromActor, std::span<const uint8_t> packet)>;
    using Notify = std::function<void(const NetworkEvent& event)>;

    virtual ~NetworkTransport() = default;

    virtual bool isOffline() const = 0;
    // This peer's actor number in the room, and the actors present (this one included).
    virtual int localActor() const = 0;
    virtual std::vector<int> actors() const = 0;
    virtual int masterActor() const = 0;

    // To every other peer of the room, never back to this one.
    virtual void SendToOthers(std::span<const uint8_t> packet) = 0;
    // The same, unreliable and unordered: for state sent again and again, where a late copy is
    // worth nothing. Packets above kMaxUnreliableBytes are not sent.
    static constexpr size_t kMaxUnreliableBytes = 1200;
    virtual void SendToOthersUnreliable(std::span<const uint8_t> packet) { SendToOthers(packet); }
    // The room's custom properties changed here; the room's other peers should see them.
    virtual void PublishRoomProperties(const RoomProperties& changed) = 0;
    // Hands over the packets that arrived since the last poll, in order, and the events.
    virtual void Poll(const Deliver& deliver) = 0;
    virtual void PollEvents(const Notify&) {}

    // The lobby. Offline there is no server: these do nothing and report nothing.
    // "HOST:PORT"; the outcome comes as Connected or Disconnected.
    virtual void Connect(std::string_view) {}
    virtual void Disconnect(DisconnectCause) {}
    virtual void JoinRandom() {}
    // Joins the named room, or creates it with these options when there is none.
    virtual void JoinOrCreate(std::string_view, const RoomOptions&) {}
    virtual void LeaveRoom() {}
    virtual bool isConnected() const { return false; }
    // A held seat outlives the transport that lost it: the session takes the ticket from the old
    // one and gives it to the next, whose join then goes back into that seat first.
    virtual std::optional<RejoinTicket> TakeRejoinTicket() { return std::nullopt; }
    virtual void GiveRejoinTicket(const RejoinTicket&) {}
    virtual bool inRoom() const { return isOffline(); }
};

}  // namespace engine
