#pragma once
// The room of one: this peer is actor 1 and the master, and there is nobody to send to.
#include "engine/net/network_transport.hpp"

namespace engine {

class OfflineTransport : public NetworkTransport {
public:
    static constexpr int kActor = 1;

    bool isOffline() const override { return true; }
    int localActor() const override { return kActor; }
    std::vector<int> actors() const override { return {kActor}; }
    int masterActor() const override { return kActor; }
    void SendToOthers(std::span<const uint8_t> packet) override;
    void PublishRoomProperties(const RoomProperties&) override {}
    void Poll(const Deliver&) override {}

    // Packets handed over and dropped for want of peers.
    uint64_t packetsDropped() const { return packetsDropped_; }

private:
    uint64_t packetsDropped_ = 0;
};

}  // namespace engine
