#pragma once
// The online match's lobby: connects to a room server, joins or creates a two-player room, waits
// there, and goes back to offline play when the player leaves or the connection ends, restoring
// the player's own speed, physics step and game mode and saying why. Reached through the host
// (host().Locate<ManagerNetwork>()).
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/network_event.hpp"
#include "game/online/online_state.hpp"
#include "game/online/reconnect_backoff.hpp"

namespace engine {
class Button;
class GameObject;
class InputField;
class NetworkSession;
class Text;
}  // namespace engine

namespace Brawlmere {

class ManagerNetwork : public engine::Component {
public:
    static constexpr float kOnlinePhysicsStep = 0.01f;
    static constexpr int kOnlineGameMode = 3;

    // The panels and controls, set by the scene builder (any may be missing).
    engine::Handle<engine::GameObject> networkUI;  // counts, room name, Begin
    engine::Handle<engine::GameObject> waitingUI;  // waiting for the other player
    engine::Handle<engine::GameObject> overlayUI;  // over an arena while it loads
    engine::Handle<engine::GameObject> cancelUI;   // Cancel while waiting
    engine::Handle<engine::InputField> roomName;
    engine::Handle<engine::Button> beginButton;
    engine::Handle<engine::Text> currentlyPlaying;  // the counts, or the word for offline
    engine::Handle<engine::Text> statusText;        // what is going on, or why it stopped
    bool sceneLoaded = false;

    // The server Connect goes to ("HOST:PORT"); set from the command line or the region table.
    std::string serverAddress;
    // Raised whenever the state or the status text changes, for the panel.
    engine::Event<> onChanged;

    void Connect();
    void JoinToRoom();
    void Cancel();
    void Disconnect();
    // The region changed: reconnects to `address` without counting it as a lost connection.
    void SwitchServer(const std::string& address);
    // The match's own speed, physics step and game mode (1, 0.01 s, normal), until it ends.
    void ApplyOnlineSettings();

    OnlineState state() const { return state_; }
    const engine::NetworkCounts& counts() const { return counts_; }
    const std::string& status() const { return status_; }
    const std::string& region() const { return region_; }
    // When the next try after a lost connection is due (real seconds), if one is.
    std::optional<double> reconnectAt() const { return reconnectAt_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void OnNetworkEvent(const engine::NetworkEvent& event);
    void OnDisconnected(const engine::NetworkEvent& event);
    void OnJoined(const engine::NetworkEvent& event);
    void SetState(OnlineState state);
    void SetStatus(std::string text);
    void GoOnline(bool loadFirstArena);
    // Back to the offline room and the player's own settings; `playOffline` loads an arena.
    void ReturnOffline(bool playOffline);
    void RestorePlayerSettings();
    void ShowLobbyPanels();
    void SetBeginInteractable(bool interactable);
    std::string Language() const;

    engine::NetworkSession* session_ = nullptr;
    engine::SubscriptionId networkSubscription_ = 0;
    engine::SubscriptionId loadedSubscription_ = 0;
    OnlineState state_ = OnlineState::Offline;
    std::string status_;
    std::string region_;
    engine::NetworkCounts counts_;
    bool wantsOnline_ = false;  // the player asked to be online and has not asked to leave
    bool launchJoinPending_ = false;
    std::string launchRoom_;
    bool settingsChanged_ = false;  // the online speed, step and mode are in force
    std::string pendingSwitch_;
    ReconnectBackoff backoff_;
    std::optional<double> reconnectAt_;
};

}  // namespace Brawlmere
