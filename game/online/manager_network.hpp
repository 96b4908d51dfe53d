#pragma once
// The online match's lobby: connects to a room server, joins or creates a two-player room, waits
// there, and goes back to offline play when the player leaves or the connection ends, restoring
// the player's own speed, physics step and game mode and saying why. Reached through the host
// (host().Locate<ManagerNetwork>()).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/net/network_event.hpp"
#include "engine/net/network_room.hpp"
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
    // How long the server may hold a dropped player's seat, counted from the drop: past it a
    // lost room is not tried again. "Is back" shows this long once the other player returns.
    static constexpr double kRejoinWindowSeconds = 30.0;
    static constexpr double kPartnerBackSeconds = 2.0;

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

    // How long after a lost connection its room is still tried (the server's window; tests
    // shorten it).
    double rejoinWindowSeconds = kRejoinWindowSeconds;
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
    // A lost connection took this player out of a room, and the lobby is on its way back in.
    bool rejoining() const { return lostRoom_.has_value(); }
    // The other player of the room whose connection dropped (its seat held); 0 when none.
    int awayActor() const { return awayActor_; }
    // Why the game went back offline on its own (a room it could not get back into, a refusal),
    // for a notice the player dismisses; empty when there is nothing to say.
    const std::string& notice() const { return notice_; }
    void DismissNotice();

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
    void OnLost(const engine::NetworkEvent& event);
    void OnPartnerAway(int actor);
    void OnPartnerBack(int actor);
    // The next try after a lost connection, `delay` real seconds from now.
    void ScheduleReconnect(double delay);
    void ShowReconnectStatus();
    // Getting back into the lost room cannot be done: offline play, and the player is told why.
    void GiveUpRejoin(std::string_view reason, std::string shown);
    void ShowWaiting(bool shown);
    void SetNotice(std::string text);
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
    engine::NetworkRoom joinedRoom_;  // the room this player is in, as it was joined
    // The room a lost connection left: its name and options, until when (real seconds) the
    // server may still hold the seat, and whether the waiting panel was up when it was lost.
    struct LostRoom {
        engine::NetworkRoom room;
        double until = 0.0;
        bool waitingShown = true;
    };
    std::optional<LostRoom> lostRoom_;
    int awayActor_ = 0;
    bool waitingShownBeforeAway_ = true;
    std::optional<double> partnerBackUntil_;  // "is back" stays up until then
    std::string notice_;
};

}  // namespace Brawlmere
