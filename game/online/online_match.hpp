#pragma once
// The fight part of an online match: once the room's arena has loaded and both players are in
// the room, each peer creates its own fighter over the network a real second later; a defeat
// is settled by the master (see OnDefeat) and pays or takes one soul once per fight; what a peer
// sends is checked before it runs (only the owner of a view calls through it, arguments in range,
// one fighter per player and fight) and what fails is dropped and traced. Lives beside
// ManagerNetwork, which runs the lobby.
#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/network_behaviour.hpp"

namespace engine {
class NetworkSession;
class NetworkView;
struct InstantiationMessage;
struct NetworkEvent;
struct RemoteCall;
}  // namespace engine

namespace Brawlmere {

class Character;
class ManagerNetwork;
class Player;

class OnlineMatch : public engine::NetworkBehaviour {
public:
    static constexpr const char* kCharacterTemplate = "Character";
    // The largest damage one call may carry; a limb's whole health is a few points.
    static constexpr float kMostDamage = 1000.0f;

    // The fighters of this fight: the one this peer owns and the other player's.
    engine::Handle<Player> localPlayer;
    engine::Handle<Player> otherPlayer;

    // The creation data of this player's fighter: material, pose, skin, melee, back and front
    // item indices, the gem's red, green and blue.
    engine::NetValueList CreationData();
    void InstantiateCharacter();
    engine::Routine WaitAndInstantiateCharacter();
    // A fighter created over the network (here or by the other peer) joins the fight.
    void FighterCreated(Character& character, bool mine);

    // The checks on what a peer sends; the reason to refuse, or empty.
    std::string CheckCall(int fromActor, const engine::NetworkView& view,
                          const engine::RemoteCall& call) const;
    std::string CheckCreation(int fromActor, const engine::InstantiationMessage& message);

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnArenaLoaded();
    void OnDefeat(Character* character);
    // The master's word on who lost this fight ("FightDecided", with the loser's actor).
    void FightDecided(int32_t loser);
    // Pays or takes this peer's soul and ends the fight, once per fight; false when already done.
    bool Decide(int loser);
    void OnNetworkEvent(const engine::NetworkEvent& event);
    void DestroyNetworkedFighters();

    engine::NetworkSession* session_ = nullptr;
    ManagerNetwork* network_ = nullptr;
    // Fighters each actor created for the arena on screen.
    std::map<int, int> charactersThisFight_;
    bool paidThisFight_ = false;
    bool fightStartedTraced_ = false;
    // Counts the arena loads, so a creation waited for in one arena never lands in the next.
    int arenaLoads_ = 0;
    engine::SubscriptionId loadedSubscription_ = 0;
    engine::SubscriptionId defeatSubscription_ = 0;
    engine::SubscriptionId networkSubscription_ = 0;
    engine::SubscriptionId rejectedSubscription_ = 0;
    engine::SubscriptionId sentSubscription_ = 0;
    engine::SubscriptionId receivedSubscription_ = 0;
    engine::SubscriptionId instantiatedSubscription_ = 0;
};

}  // namespace Brawlmere
