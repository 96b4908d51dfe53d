#pragma once
// The gameplay manager's network view and its one remote call: the room's master tells the
// other peer the next arena ("LoadRandomNetworkLevel"). A scene view numbered alike on every
// peer, so the master owns it.
#include "engine/net/network_behaviour.hpp"

namespace Brawlmere {

class GameplayNetwork : public engine::NetworkBehaviour {
public:
    static constexpr uint32_t kSceneViewId = 1;

    // Sends the arena to the other peers (the master's only: the view is the master's).
    void SendNextArena(int level);

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override;

private:
    void LoadRandomNetworkLevel(int32_t level);
};

}  // namespace Brawlmere
