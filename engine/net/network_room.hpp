#pragma once
// The room a session is in: its name, options and custom properties. Offline it is the local
// room "Offline", which only this peer is in.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/net_value.hpp"

namespace engine {

using RoomProperties = std::map<std::string, NetValue, std::less<>>;

struct RoomOptions {
    int maxPlayers = 0;  // 0: no limit
    bool isVisible = true;
    bool isOpen = true;
    bool publishUserId = false;
    RoomProperties customProperties;
    std::vector<std::string> propertiesListedInLobby;
};

struct NetworkRoom {
    std::string name;
    RoomOptions options;

    const NetValue* GetProperty(std::string_view key) const {
        auto it = options.customProperties.find(key);
        return it == options.customProperties.end() ? nullptr : &it->second;
    }
};

// A seat the server holds for this player after a lost connection: the room, the token that
// proves who comes back, and until when (steady-clock seconds) it is worth trying.
struct RejoinTicket {
    std::string room;
    std::array<uint8_t, 16> token{};
    double validUntil = 0.0;
};

}  // namespace engine
