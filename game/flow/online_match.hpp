#pragma once
// Whether an online match is being played: the network session has left its offline room.
#include "engine/core/host.hpp"
#include "engine/net/network_session.hpp"

namespace Brawlmere {

inline bool IsOnlineMatch(const engine::Host& host) {
    const auto* session = host.GetService<engine::NetworkSession>();
    return session && !session->offlineMode();
}

}  // namespace Brawlmere
