#pragma once
// The lobby's states, in the order a match goes through them.
#include <string_view>

namespace Brawlmere {

enum class OnlineState { Offline, Connecting, Lobby, Joining, InRoom, Leaving };

constexpr std::string_view OnlineStateName(OnlineState state) {
    switch (state) {
        case OnlineState::Offline:
            return "offline";
        case OnlineState::Connecting:
            return "connecting";
        case OnlineState::Lobby:
            return "lobby";
        case OnlineState::Joining:
            return "joining";
        case OnlineState::InRoom:
            return "in_room";
        case OnlineState::Leaving:
            return "leaving";
    }
    return "offline";
}

}  // namespace Brawlmere
