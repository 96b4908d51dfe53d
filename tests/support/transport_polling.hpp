#pragma once
// Driving the game's ENet transport from a test as the game's frames do.
#include <chrono>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/net/enet_transport.hpp"
#include "engine/net/protocol.hpp"

namespace test {

inline uint32_t GameVersion() {
    return engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0);
}

// Polls until an event of that kind comes; nullopt after `ms`. Every event polled on the way,
// that one included, is added to `seen` when given.
inline std::optional<engine::NetworkEvent> PollFor(
    engine::EnetTransport& transport, engine::NetworkEvent::Kind kind, int ms = 6000,
    std::vector<engine::NetworkEvent>* seen = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::optional<engine::NetworkEvent> found;
    while (!found && std::chrono::steady_clock::now() < until) {
        transport.Poll([](int, std::span<const uint8_t>) {});
        transport.PollEvents([&](const engine::NetworkEvent& event) {
            if (seen) seen->push_back(event);
            if (!found && event.kind == kind) found = event;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return found;
}

// A duel room on arena 5, as the game asks for one.
inline engine::RoomOptions DuelRoom() {
    engine::RoomOptions options;
    options.maxPlayers = 2;
    options.customProperties["l"] = engine::NetValue(int32_t{5});
    return options;
}

}  // namespace test
