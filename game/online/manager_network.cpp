/*
 * Takes the player from offline play through connecting, the lobby and joining into a room, and
 * back. Calls such as Connect, JoinToRoom and Disconnect make a request of the session's transport
 * and set the state; the outcome arrives later as a network event, which OnNetworkEvent turns into
 * the next state, status text and panels. Update runs the timers for reconnecting and for the
 * partner's return. wantsOnline_ decides whether a lost connection is tried again, and lostRoom_
 * whether the try aims at the old room. ReturnOffline is the shared way back to the offline room
 * and the player's own settings.
 */
#include "game/online/manager_network.hpp"

#include <algorithm>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/enet_transport.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/protocol.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/online/online_launch.hpp"
#include "game/online/online_texts.hpp"
#include "game/online/play_time_scale.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {
namespace {

// A version that cannot be parsed counts as 0.
uint32_t GameVersion() {
    return engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0);
}

}  // namespace

void ManagerNetwork::Awake() {
    host().Register(*this);
    // May stay null. Connect returns before it sets wantsOnline_ in that case, so the paths that
    // test wantsOnline_ before GoOnline have a session.
    session_ = host().GetService<engine::NetworkSession>();
    if (!session_) engine::log::Warning("No network session: online play is unavailable");
}

void ManagerNetwork::OnDestroy() {
    host().Unregister(*this);
}

void ManagerNetwork::OnEnable() {
    if (session_)
        networkSubscription_ = session_->networkEvents.Subscribe(
            *this, [this](const engine::NetworkEvent& event) { OnNetworkEvent(event); });
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe(*this, [this] {
            // Scene loads during offline play are none of this manager's business; only an online
            // load takes the overlay down and marks the scene as loaded.
            if (!session_ || session_->offlineMode()) return;
            if (overlayUI) overlayUI->SetActive(false);
            sceneLoaded = true;
        });
}

void ManagerNetwork::OnDisable() {
    if (session_) session_->networkEvents.Unsubscribe(networkSubscription_);
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void ManagerNetwork::Start() {
    // A launch into a room skips the lobby panel: launchJoinPending_ makes the first Connected
    // event join at once. The room name is also kept in launchRoom_, which JoinToRoom uses when
    // there is no input field.
    if (const auto* launch = host().GetService<OnlineLaunch>()) {
        serverAddress = launch->address;
        if (roomName) roomName->SetTextWithoutNotify(launch->room);
        launchRoom_ = launch->room;
        launchJoinPending_ = true;
        Connect();
    }
    ShowLobbyPanels();
}

std::string ManagerNetwork::Language() const {
    return ManagerSettings::Of(host()).language();
}

void ManagerNetwork::SetState(OnlineState state) {
    // Setting the same state again writes no trace and raises no change.
    if (state == state_) return;
    state_ = state;
    if (Trace* trace = Trace::Of(host()))
        trace->Write("online_state", {{"state", OnlineStateName(state)}});
    onChanged.Raise();
}

// Raises onChanged even when the text is the same, so a caller that runs each frame has to compare
// first, as ShowReconnectStatus does.
void ManagerNetwork::SetStatus(std::string text) {
    status_ = std::move(text);
    if (statusText) statusText->text = status_;
    onChanged.Raise();
}

void ManagerNetwork::SetBeginInteractable(bool interactable) {
    if (beginButton) beginButton->interactable = interactable;
}

void ManagerNetwork::ShowLobbyPanels() {
    ShowWaiting(false);
    SetBeginInteractable(state_ == OnlineState::Lobby);
}

void ManagerNetwork::ShowWaiting(bool shown) {
    if (waitingUI) waitingUI->SetActive(shown);
    if (cancelUI) cancelUI->SetActive(shown);
}

void ManagerNetwork::SetNotice(std::string text) {
    notice_ = std::move(text);
    onChanged.Raise();
}

void ManagerNetwork::DismissNotice() {
    SetNotice({});
}

// Clears any planned retry, as this call makes its own try now. When a connection is already under
// way, only the wish to be online and the notice are updated.
void ManagerNetwork::Connect() {
    if (!session_) return;
    notice_.clear();
    wantsOnline_ = true;
    reconnectAt_.reset();
    if (state_ != OnlineState::Offline) return;  // on the way already
    GoOnline(true);
}

// Starts one connection try with a fresh transport; the result arrives as a Connected or
// Disconnected event. Without an address it only sets the status and the state stays as it was.
// Callers make sure that session_ is set.
void ManagerNetwork::GoOnline(bool loadFirstArena) {
    if (serverAddress.empty()) {
        SetStatus(NoServerText(Language()));
        return;
    }
    if (session_->inRoom() && !session_->offlineMode()) session_->transport().LeaveRoom();
    const auto* faults = host().GetService<engine::NetFaultsService>();
    session_->UseTransport(std::make_unique<engine::EnetTransport>(
        GameVersion(), faults ? std::optional(faults->spec) : std::nullopt));
    session_->transport().Connect(serverAddress);
    SetState(OnlineState::Connecting);
    // lostRoom_ picks the wording: a try to get back into a match names its attempt, a plain one
    // just says it is connecting.
    SetStatus(lostRoom_ ? RejoinTryText(backoff_.attempts(), Language())
                        : ConnectingText(Language()));
    SetBeginInteractable(false);
    // Connect asks for the arena load; retries and server switches pass false and leave the
    // current scene running.
    if (loadFirstArena)
        if (auto* scene = host().Locate<ManagerScene>()) scene->LoadLevel(BuildIndex::kFirstArena);
}

// The address is stored first, since GoOnline reads it from there. Offline, a new try starts only
// if the player wants to be online.
void ManagerNetwork::SwitchServer(const std::string& address) {
    serverAddress = address;
    if (!session_ || session_->offlineMode()) {
        if (wantsOnline_) GoOnline(false);
        return;
    }
    // The disconnect's event reconnects, to the new address.
    pendingSwitch_ = address;
    session_->transport().Disconnect(engine::DisconnectCause::RegionSwitch);
}

// Works from the lobby only, so a second press while a join is on its way does nothing. An empty
// name asks for a random room, and the arena drawn here is then not sent.
void ManagerNetwork::JoinToRoom() {
    if (!session_ || state_ != OnlineState::Lobby) return;
    SetBeginInteractable(false);
    const int arena =
        host().random.Range(BuildIndex::kFirstArena, host().scenes.sceneCountInBuildSettings());
    const std::string name = roomName ? roomName->text() : launchRoom_;
    SetState(OnlineState::Joining);
    if (name.empty()) {
        session_->transport().JoinRandom();
        return;
    }
    engine::RoomOptions options;
    options.maxPlayers = engine::protocol::kMaxPlayersPerRoom;
    options.isVisible = options.isOpen = options.publishUserId = true;
    // Stored as int32_t, the type OnJoined reads back. The arena loaded later is the one in the
    // joined room's property, not this local draw.
    options.customProperties[std::string(engine::protocol::kArenaProperty)] =
        engine::NetValue(static_cast<int32_t>(arena));
    options.propertiesListedInLobby = {std::string(engine::protocol::kArenaProperty)};
    session_->transport().JoinOrCreate(name, options);
}

// Goes back to the lobby without dropping the connection. wantsOnline_ and a planned retry are
// left alone, so a lost connection is still restored.
void ManagerNetwork::Cancel() {
    if (session_ && !session_->offlineMode() && session_->inRoom())
        session_->transport().LeaveRoom();
    // Giving up a lost room: the lobby is still reconnected to, and its panel says how that goes.
    const bool wasRejoining = lostRoom_.has_value();
    // Must be cleared before ShowReconnectStatus below, which would otherwise go on showing the
    // countdown for the lost room.
    lostRoom_.reset();
    awayActor_ = 0;
    partnerBackUntil_.reset();
    ShowWaiting(false);
    if (networkUI) networkUI->SetActive(true);
    if (wasRejoining && state_ == OnlineState::Joining) SetState(OnlineState::Lobby);
    if (wasRejoining && state_ == OnlineState::Offline) ShowReconnectStatus();
    // Leaving the Joining state is also what cancels a join already sent: when its Joined event
    // arrives, OnJoined sees another state and leaves the room.
    if (state_ == OnlineState::InRoom || state_ == OnlineState::Joining) {
        SetState(OnlineState::Lobby);
        SetStatus(LobbyText(Language()));
    }
    SetBeginInteractable(state_ == OnlineState::Lobby);
}

// Ends online play at the player's wish. wantsOnline_ and the retry go first, so that no later
// event or Update connects again. Then there are three ways out: already offline, no live
// connection, or connected.
void ManagerNetwork::Disconnect() {
    wantsOnline_ = false;
    reconnectAt_.reset();
    lostRoom_.reset();
    awayActor_ = 0;
    partnerBackUntil_.reset();
    if (waitingUI) waitingUI->SetActive(false);
    if (networkUI) networkUI->SetActive(false);
    // ReturnOffline calls this again later; the second call finds settingsChanged_ false and does
    // nothing.
    RestorePlayerSettings();
    // Never got online (no server for the region, or waiting to try again): only the panel closes.
    if (state_ == OnlineState::Offline && (!session_ || session_->offlineMode())) {
        SetStatus({});
        return;
    }
    // With no live connection, such as during a connection try, the return to offline play is done
    // here without waiting for an event.
    if (!session_ || session_->offlineMode() || !session_->transport().isConnected()) {
        if (session_ && !session_->offlineMode())
            session_->transport().Disconnect(engine::DisconnectCause::Requested);
        ReturnOffline(true);
        SetStatus(DisconnectText(engine::DisconnectCause::Requested, {}, Language()));
        return;
    }
    // The rest follows in OnDisconnected, whose Requested case returns to offline play and sets
    // the status.
    SetState(OnlineState::Leaving);
    session_->transport().Disconnect(engine::DisconnectCause::Requested);
}

// Overrides speed, physics step and game mode for the room. The old values need no copy, because
// RestorePlayerSettings reads them from the save record and the preference store.
void ManagerNetwork::ApplyOnlineSettings() {
    SetPlayTimeScale(host(), 1.0f);
    host().time.fixedDeltaTime = kOnlinePhysicsStep;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->gameMode = kOnlineGameMode;
    settingsChanged_ = true;
}

void ManagerNetwork::RestorePlayerSettings() {
    // Keeps offline settings untouched when no room was entered since the last restore.
    if (!settingsChanged_) return;
    settingsChanged_ = false;
    const SaveData& record = SaveRecord::Of(host());
    // Under the pause menu or the no-network window the speed waits for them to end.
    SetPlayTimeScale(host(), record.gameplaySpeed);
    const auto* store = host().GetService<engine::PreferenceStore>();
    host().time.fixedDeltaTime =
        store ? ManagerSettings::StoredPhysicsStep(*store) : kOnlinePhysicsStep;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->gameMode = record.gameMode;
}

// Returns to the offline room and the player's settings. A new arena is loaded when the caller
// asks for it or a room was involved; a failed try from the lobby with playOffline false leaves
// the current fight running.
void ManagerNetwork::ReturnOffline(bool playOffline) {
    // Read before lostRoom_ and the state are reset below, or it would always be false.
    const bool wasInRoom =
        state_ == OnlineState::InRoom || state_ == OnlineState::Joining || lostRoom_;
    lostRoom_.reset();
    awayActor_ = 0;
    partnerBackUntil_.reset();
    RestorePlayerSettings();
    if (session_) session_->EnterOfflineRoom();
    SetState(OnlineState::Offline);
    ShowLobbyPanels();
    if (playOffline || wasInRoom)
        if (auto* gameplay = host().Locate<ManagerGameplay>())
            gameplay->LoadNextRandomUnlockedArena();
}

void ManagerNetwork::OnJoined(const engine::NetworkEvent& event) {
    if (state_ != OnlineState::Joining) {
        // Cancelled while the join was on its way: out again at once.
        session_->transport().LeaveRoom();
        return;
    }
    const engine::NetValue* arena = event.room.GetProperty(engine::protocol::kArenaProperty);
    // A room without the arena property gives -1, which fails the range check below and loads
    // nothing.
    const int level = arena ? arena->Or(int32_t{-1}) : -1;
    // The same name counts as the same room, even if the server had to make it again.
    const bool rejoined = lostRoom_ && lostRoom_->room.name == event.room.name;
    const int players = static_cast<int>(event.actors.size());
    if (Trace* trace = Trace::Of(host()))
        trace->Write("room_joined",
                     {{"room", event.room.name},
                      {"actor", event.actor},
                      {"master", event.master},
                      {"players", players},
                      {"l", level >= 0 ? engine::TraceValue(level) : engine::TraceValue(nullptr)},
                      {"rejoined", rejoined}});
    // Kept for OnLost, which needs the room to get back into it, and for the waiting text after a
    // partner's return.
    joinedRoom_ = event.room;
    // Back in the match it left (the other player still there, no waiting panel then): the
    // arena stays as it is when it is the room's.
    const bool backInMatch = rejoined && players >= 2;
    // Reads lostRoom_, so it has to come before the reset. Example: two players in the room and no
    // waiting panel at the loss keep the panels down; alone in the room, the panel shows again.
    const bool keepPanelsDown = backInMatch && !lostRoom_->waitingShown;
    lostRoom_.reset();
    backoff_.Reset();
    SetState(OnlineState::InRoom);
    SetStatus(backInMatch ? BackInMatchText(Language()) : WaitingText(event.room.name, Language()));
    if (auto* ui = host().Locate<ManagerUserInterface>()) ui->HidePauseMenu();
    if (networkUI) networkUI->SetActive(false);
    ShowWaiting(!keepPanelsDown);
    ApplyOnlineSettings();
    // The arena is already running, so it is not loaded again and sceneLoaded keeps its value.
    if (rejoined && level == CurrentSceneIndex(host())) return;
    // Set back to true by the OnLoaded subscription once the arena is there.
    sceneLoaded = false;
    if (level >= BuildIndex::kFirstArena && level < host().scenes.sceneCountInBuildSettings())
        if (auto* scene = host().Locate<ManagerScene>()) scene->LoadLevel(level);
}

// The time is unscaled, so the game's speed or a pause does not stretch the wait.
void ManagerNetwork::ScheduleReconnect(double delay) {
    reconnectAt_ = host().time.unscaledTime + delay;
    if (Trace* trace = Trace::Of(host()))
        trace->Write("reconnect", {{"attempt", backoff_.attempts()}, {"delay", delay}});
    ShowReconnectStatus();
}

// The countdown to the next try, kept to the whole second while it runs.
void ManagerNetwork::ShowReconnectStatus() {
    if (!reconnectAt_) return;
    const double left = std::max(0.0, *reconnectAt_ - host().time.unscaledTime);
    std::string text = lostRoom_ ? RejoinCountdownText(left, backoff_.attempts(), Language())
                                 : DisconnectText(engine::DisconnectCause::Lost, {}, Language()) +
                                       "\n" + ReconnectText(left, Language());
    // Update calls this every frame, and the comparison keeps onChanged from being raised until
    // the text differs.
    if (text != status_) SetStatus(std::move(text));
}

// Ends the attempt to get back into a room. The reason goes to the trace, the shown text to both
// status and notice.
void ManagerNetwork::GiveUpRejoin(std::string_view reason, std::string shown) {
    if (Trace* trace = Trace::Of(host())) trace->Write("rejoin_failed", {{"reason", reason}});
    wantsOnline_ = false;
    reconnectAt_.reset();
    // The transport goes with the offline room, telling the server the seat is given up.
    ReturnOffline(true);
    // Copies the text, and the next line moves it away, so the two cannot be swapped.
    SetStatus(shown);
    SetNotice(std::move(shown));
}

// Handles three cases: a loss from a room opens the rejoin window, a loss with no room to regain
// returns to offline play, and a failed try within the window only changes the state. In the last
// case the window's end stays as first set.
void ManagerNetwork::OnLost(const engine::NetworkEvent& event) {
    const double now = host().time.unscaledTime;
    if (state_ == OnlineState::InRoom && wantsOnline_) {
        // Out of the room by no wish of the player's: the match is kept as it stands while the
        // lobby tries to get back into its held seat.
        lostRoom_ = LostRoom{joinedRoom_, now + rejoinWindowSeconds,
                             waitingUI ? waitingUI->activeSelf() : true};
        awayActor_ = 0;
        partnerBackUntil_.reset();
        SetState(OnlineState::Offline);
        SetBeginInteractable(false);
        ShowWaiting(true);
    } else if (!lostRoom_) {
        ReturnOffline(false);
    } else {
        // No ReturnOffline here: it would clear lostRoom_ and put the player's settings back in
        // the middle of the kept match.
        SetState(OnlineState::Offline);
    }
    if (!wantsOnline_) {
        SetStatus(DisconnectText(event.cause, event.text, Language()));
        return;
    }
    const double delay = backoff_.Next();
    // Gives up now if the next try would start too late. With a window ending at 120, a delay of 2
    // at time 118 reaches 120 and ends it; at 117 the try is still planned.
    if (lostRoom_ && now + delay >= lostRoom_->until) {
        GiveUpRejoin("window_over", RejoinFailedText("window_over", Language()));
        return;
    }
    ScheduleReconnect(delay);
}

void ManagerNetwork::OnPartnerAway(int actor) {
    if (Trace* trace = Trace::Of(host())) trace->Write("player_away", {{"actor", actor}});
    if (state_ != OnlineState::InRoom) return;
    // Remembers the panel only at the first absence. If the partner drops again while the return
    // message is up, the panel is showing because of the first absence, and saving that would
    // leave it up afterwards.
    if (awayActor_ == 0 && !partnerBackUntil_)
        waitingShownBeforeAway_ = waitingUI ? waitingUI->activeSelf() : true;
    awayActor_ = actor;
    partnerBackUntil_.reset();
    SetStatus(PartnerAwayText(Language()));
    ShowWaiting(true);
}

void ManagerNetwork::OnPartnerBack(int actor) {
    if (Trace* trace = Trace::Of(host())) trace->Write("player_back", {{"actor", actor}});
    // Only the return of the player last noted as away counts.
    if (state_ != OnlineState::InRoom || actor != awayActor_) return;
    awayActor_ = 0;
    // Until this time the message and panel stay up; Update then restores what was there before.
    partnerBackUntil_ = host().time.unscaledTime + kPartnerBackSeconds;
    SetStatus(PartnerBackText(Language()));
}

void ManagerNetwork::OnDisconnected(const engine::NetworkEvent& event) {
    if (Trace* trace = Trace::Of(host()))
        trace->Write("net_disconnected", {{"reason", engine::DisconnectCauseName(event.cause)},
                                          {"detail", event.text}});
    const std::string language = Language();
    switch (event.cause) {
        case engine::DisconnectCause::RegionSwitch:
            // Not a loss: straight on to the new region, offline play untouched.
            ReturnOffline(false);
            GoOnline(false);
            return;
        case engine::DisconnectCause::Requested:
            ReturnOffline(true);
            SetStatus(DisconnectText(event.cause, event.text, language));
            return;
        case engine::DisconnectCause::Refused: {
            // A refusal does not mend itself by trying again.
            wantsOnline_ = false;
            std::string why = DisconnectText(event.cause, event.text, language);
            if (lostRoom_) return GiveUpRejoin("refused", std::move(why));
            // Both values are read before ReturnOffline, which changes the state and may load
            // another arena.
            const bool inRoom = state_ == OnlineState::InRoom || state_ == OnlineState::Joining;
            const bool panelShown = networkUI && networkUI->activeSelf();
            ReturnOffline(false);
            SetStatus(why);
            // Thrown out of a match, or with the panel closed: nothing else would say why.
            if (inRoom || !panelShown) SetNotice(std::move(why));
            return;
        }
        case engine::DisconnectCause::Lost:
            return OnLost(event);
    }
}

void ManagerNetwork::OnNetworkEvent(const engine::NetworkEvent& event) {
    using Kind = engine::NetworkEvent::Kind;
    switch (event.kind) {
        case Kind::Connected:
            // The next loss starts again from the first retry delay.
            backoff_.Reset();
            region_ = event.region;
            if (Trace* trace = Trace::Of(host()))
                trace->Write("net_connected", {{"address", event.text}, {"region", event.region}});
            SetState(OnlineState::Lobby);
            SetStatus(LobbyText(Language()));
            SetBeginInteractable(true);
            if (lostRoom_) {
                // Back into the held seat by its token; when the server no longer knows it (it
                // was restarted), the room of that name is joined or made again, so two players
                // who lost it together meet there again.
                launchJoinPending_ = false;
                SetBeginInteractable(false);
                SetState(OnlineState::Joining);
                SetStatus(RejoiningText(Language()));
                // The lost room's own options are sent again, so if the room has to be made anew
                // it keeps its arena property.
                engine::RoomOptions options = lostRoom_->room.options;
                options.maxPlayers = engine::protocol::kMaxPlayersPerRoom;
                options.propertiesListedInLobby = {std::string(engine::protocol::kArenaProperty)};
                session_->transport().JoinOrCreate(lostRoom_->room.name, options);
                return;
            }
            // The flag is used up by the first connection, so later ones stop in the lobby.
            // JoinToRoom needs the Lobby state set above.
            if (std::exchange(launchJoinPending_, false)) JoinToRoom();
            return;
        case Kind::Joined:
            return OnJoined(event);
        case Kind::JoinFailed:
            if (Trace* trace = Trace::Of(host()))
                trace->Write("room_join_failed", {{"reason", event.text}});
            // A failed return to a lost room ends online play, while a failed ordinary join goes
            // back to the lobby for another choice.
            if (lostRoom_)
                return GiveUpRejoin(event.text, RejoinFailedText(event.text, Language()));
            SetState(OnlineState::Lobby);
            SetStatus(JoinFailedText(event.text, Language()));
            SetBeginInteractable(true);
            return;
        case Kind::PlayerJoined:
            if (Trace* trace = Trace::Of(host()))
                trace->Write("player_joined", {{"actor", event.actor}});
            return;
        case Kind::PlayerLeft:
            if (Trace* trace = Trace::Of(host()))
                trace->Write("player_left", {{"actor", event.actor}});
            if (state_ != OnlineState::InRoom) return;
            // Cancel leaves the room and writes the lobby text, so the partner's text has to be
            // set after it.
            Cancel();
            SetStatus(PartnerLeftText(Language()));
            return;
        case Kind::PlayerAway:
            return OnPartnerAway(event.actor);
        case Kind::PlayerBack:
            return OnPartnerBack(event.actor);
        case Kind::MasterChanged:
            if (Trace* trace = Trace::Of(host()))
                trace->Write("master_changed", {{"actor", event.actor}});
            return;
        case Kind::Counts:
            // Only stored; Update puts the numbers on the panel.
            counts_ = event.counts;
            return;
        case Kind::PropertiesChanged:
        case Kind::Left:
            return;
        case Kind::Disconnected:
            return OnDisconnected(event);
    }
}

void ManagerNetwork::Update() {
    const double now = host().time.unscaledTime;
    if (reconnectAt_ && now >= *reconnectAt_) {
        // Cleared before the try, so one planned time starts one try; a further loss plans the
        // next.
        reconnectAt_.reset();
        if (wantsOnline_ && state_ == OnlineState::Offline) GoOnline(false);
    } else if (reconnectAt_) {
        ShowReconnectStatus();
    }
    if (partnerBackUntil_ && now >= *partnerBackUntil_) {
        partnerBackUntil_.reset();
        // If the room was left in the meantime, the timer just ends and the newer status stays.
        if (state_ == OnlineState::InRoom) {
            ShowWaiting(waitingShownBeforeAway_);
            SetStatus(WaitingText(joinedRoom_.name, Language()));
        }
    }
    // The text is built only while the panel can be seen.
    if (networkUI && networkUI->activeInHierarchy() && currentlyPlaying) {
        const bool online =
            session_ && !session_->offlineMode() && session_->transport().isConnected();
        currentlyPlaying->text = CountsText(counts_, online, Language());
    }
}

}  // namespace Brawlmere
