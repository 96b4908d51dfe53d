#pragma once
// What carries packets between the peers of a room. The session hands it finished packets and
// polls it once a frame; everything above it (views, calls, creation) is the same whether the
// packets go nowhere (offline) or over the network.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/network_room.hpp"

namespace engine {

class NetworkTransport {
public:
    using Deliver = std::function<void(int fromActor, std::span<const uint8_t> packet)>;

    virtual ~NetworkTransport() = default;

    virtual bool isOffline() const = 0;
    // This peer's actor number in the room, and the actors present (this one included).
    virtual int localActor() const = 0;
    virtual std::vector<int> actors() const = 0;
    virtual int masterActor() const = 0;

    // To every other peer of the room, never back to this one.
    virtual void SendToOthers(std::span<const uint8_t> packet) = 0;
    // The room's custom properties changed here; the room's other peers should see them.
    virtual void PublishRoomProperties(const RoomProperties& changed) = 0;
    // Hands over the packets that arrived since the last poll, in order.
    virtual void Poll(const Deliver& deliver) = 0;
};

}  // namespace engine
