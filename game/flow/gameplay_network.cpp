/*
 * Carries the master's choice of the next arena to the other peers as a remote call and keeps it
 * in the room's properties. A receiving peer hands the number to its ManagerGameplay, which loads
 * that level without drawing one itself.
 */
#include "game/flow/gameplay_network.hpp"

#include "engine/core/host.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/protocol.hpp"
#include "game/flow/manager_gameplay.hpp"

namespace Brawlmere {

void GameplayNetwork::SendNextArena(int level) {
    auto* view = networkView();
    // Leaving here skips the property as well as the call, so a peer that doesn't own the view
    // changes nothing in the room.
    if (!view || !view->isMine()) return;
    view->Call("LoadRandomNetworkLevel", engine::RemoteTarget::Others, static_cast<int32_t>(level));
    // The room's "l" follows the fight, so a player who rejoins lands in the arena being fought.
    if (auto* session = host().GetService<engine::NetworkSession>())
        session->SetCustomProperties({{std::string(engine::protocol::kArenaProperty),
                                       engine::NetValue(static_cast<int32_t>(level))}});
}

void GameplayNetwork::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    // The string has to match the one SendNextArena calls.
    table.Add("LoadRandomNetworkLevel", *this, &GameplayNetwork::LoadRandomNetworkLevel);
}

void GameplayNetwork::LoadRandomNetworkLevel(int32_t level) {
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->LoadRandomNetworkLevel(level);
}

}  // namespace Brawlmere
