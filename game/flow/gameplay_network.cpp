#include "game/flow/gameplay_network.hpp"

#include "engine/core/host.hpp"
#include "engine/net/network_view.hpp"
#include "game/flow/manager_gameplay.hpp"

namespace Brawlmere {

void GameplayNetwork::SendNextArena(int level) {
    if (auto* view = networkView(); view && view->isMine())
        view->Call("LoadRandomNetworkLevel", engine::RemoteTarget::Others,
                   static_cast<int32_t>(level));
}

void GameplayNetwork::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    table.Add("LoadRandomNetworkLevel", *this, &GameplayNetwork::LoadRandomNetworkLevel);
}

void GameplayNetwork::LoadRandomNetworkLevel(int32_t level) {
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->LoadRandomNetworkLevel(level);
}

}  // namespace Brawlmere
