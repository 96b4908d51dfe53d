#pragma once
// Two (or more) sessions in one process: each packet sent is queued for every other actor on
// the same wire and handed over when that actor's session polls.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/net/network_transport.hpp"

namespace test {

struct LoopbackWire {
    std::vector<int> actors;
    std::map<int, std::deque<std::pair<int, std::vector<uint8_t>>>> inbox;
};

class LoopbackTransport : public engine::NetworkTransport {
public:
    LoopbackTransport(std::shared_ptr<LoopbackWire> wire, int actor)
        : wire_(std::move(wire)), actor_(actor) {}

    bool isOffline() const override { return false; }
    int localActor() const override { return actor_; }
    std::vector<int> actors() const override { return wire_->actors; }
    int masterActor() const override { return wire_->actors.front(); }
    void SendToOthers(std::span<const uint8_t> packet) override {
        for (int other : wire_->actors)
            if (other != actor_)
                wire_->inbox[other].emplace_back(actor_, std::vector(packet.begin(), packet.end()));
    }
    void PublishRoomProperties(const engine::RoomProperties&) override {}
    // What the server would report next (a player leaving, ...), handed over at the next poll.
    void Tell(engine::NetworkEvent event) { events_.push_back(std::move(event)); }
    void PollEvents(const Notify& notify) override {
        std::deque<engine::NetworkEvent> events = std::move(events_);
        events_.clear();
        for (const engine::NetworkEvent& event : events) notify(event);
    }
    void Poll(const Deliver& deliver) override {
        auto& queue = wire_->inbox[actor_];
        while (!queue.empty()) {
            auto [from, bytes] = std::move(queue.front());
            queue.pop_front();
            deliver(from, bytes);
        }
    }

private:
    std::shared_ptr<LoopbackWire> wire_;
    int actor_;
    std::deque<engine::NetworkEvent> events_;
};

}  // namespace test
