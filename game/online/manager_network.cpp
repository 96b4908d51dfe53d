#include "game/online/manager_network.hpp"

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
#include "game/online/online_launch.hpp"
#include "game/online/online_texts.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {
namespace {

uint32_t GameVersion() {
    return engine::protocol::ParseGameVersion(BRAWLMERE_VERSION).value_or(0);
}

}  // namespace

void ManagerNetwork::Awake() {
    host().Register(*this);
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
    if (state == state_) return;
    state_ = state;
    if (Trace* trace = Trace::Of(host()))
        trace->Write("online_state", {{"state", OnlineStateName(state)}});
    onChanged.Raise();
}

void ManagerNetwork::SetStatus(std::string text) {
    status_ = std::move(text);
    if (statusText) statusText->text = status_;
    onChanged.Raise();
}

void ManagerNetwork::SetBeginInteractable(bool interactable) {
    if (beginButton) beginButton->interactable = interactable;
}

void ManagerNetwork::ShowLobbyPanels() {
    if (waitingUI) waitingUI->SetActive(false);
    if (cancelUI) cancelUI->SetActive(false);
    SetBeginInteractable(state_ == OnlineState::Lobby);
}

void ManagerNetwork::Connect() {
    if (!session_) return;
    wantsOnline_ = true;
    reconnectAt_.reset();
    if (state_ != OnlineState::Offline) return;  // on the way already
    GoOnline(true);
}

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
    SetStatus(ConnectingText(Language()));
    SetBeginInteractable(false);
    if (loadFirstArena)
        if (auto* scene = host().Locate<ManagerScene>()) scene->LoadLevel(BuildIndex::kFirstArena);
}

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
    options.customProperties[std::string(engine::protocol::kArenaProperty)] =
        engine::NetValue(static_cast<int32_t>(arena));
    options.propertiesListedInLobby = {std::string(engine::protocol::kArenaProperty)};
    session_->transport().JoinOrCreate(name, options);
}

void ManagerNetwork::Cancel() {
    if (session_ && !session_->offlineMode() && session_->inRoom())
        session_->transport().LeaveRoom();
    if (waitingUI) waitingUI->SetActive(false);
    if (cancelUI) cancelUI->SetActive(false);
    if (networkUI) networkUI->SetActive(true);
    if (state_ == OnlineState::InRoom || state_ == OnlineState::Joining) {
        SetState(OnlineState::Lobby);
        SetStatus(LobbyText(Language()));
    }
    SetBeginInteractable(state_ == OnlineState::Lobby);
}

void ManagerNetwork::Disconnect() {
    wantsOnline_ = false;
    reconnectAt_.reset();
    if (waitingUI) waitingUI->SetActive(false);
    if (networkUI) networkUI->SetActive(false);
    RestorePlayerSettings();
    // Never got online (no server for the region, or waiting to try again): only the panel closes.
    if (state_ == OnlineState::Offline && (!session_ || session_->offlineMode())) {
        SetStatus({});
        return;
    }
    if (!session_ || session_->offlineMode() || !session_->transport().isConnected()) {
        if (session_ && !session_->offlineMode())
            session_->transport().Disconnect(engine::DisconnectCause::Requested);
        ReturnOffline(true);
        SetStatus(DisconnectText(engine::DisconnectCause::Requested, {}, Language()));
        return;
    }
    SetState(OnlineState::Leaving);
    session_->transport().Disconnect(engine::DisconnectCause::Requested);
}

void ManagerNetwork::ApplyOnlineSettings() {
    host().time.timeScale = 1.0f;
    host().time.fixedDeltaTime = kOnlinePhysicsStep;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->gameMode = kOnlineGameMode;
    settingsChanged_ = true;
}

void ManagerNetwork::RestorePlayerSettings() {
    if (!settingsChanged_) return;
    settingsChanged_ = false;
    const SaveData& record = SaveRecord::Of(host());
    host().time.timeScale = record.gameplaySpeed;
    const auto* store = host().GetService<engine::PreferenceStore>();
    host().time.fixedDeltaTime =
        store ? ManagerSettings::StoredPhysicsStep(*store) : kOnlinePhysicsStep;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) gameplay->gameMode = record.gameMode;
}

void ManagerNetwork::ReturnOffline(bool playOffline) {
    const bool wasInRoom = state_ == OnlineState::InRoom || state_ == OnlineState::Joining;
    RestorePlayerSettings();
    if (session_) session_->EnterOfflineRoom();
    SetState(OnlineState::Offline);
    ShowLobbyPanels();
    if (playOffline || wasInRoom)
        if (auto* gameplay = host().Locate<ManagerGameplay>())
            gameplay->LoadNextRandomUnlockedArena();
}

void ManagerNetwork::OnJoined(const engine::NetworkEvent& event) {
    const engine::NetValue* arena = event.room.GetProperty(engine::protocol::kArenaProperty);
    const int level = arena ? arena->Or(int32_t{-1}) : -1;
    if (Trace* trace = Trace::Of(host()))
        trace->Write("room_joined",
                     {{"room", event.room.name},
                      {"actor", event.actor},
                      {"master", event.master},
                      {"players", static_cast<int>(event.actors.size())},
                      {"l", level >= 0 ? engine::TraceValue(level) : engine::TraceValue(nullptr)}});
    SetState(OnlineState::InRoom);
    SetStatus(WaitingText(event.room.name, Language()));
    if (networkUI) networkUI->SetActive(false);
    if (waitingUI) waitingUI->SetActive(true);
    if (cancelUI) cancelUI->SetActive(true);
    sceneLoaded = false;
    ApplyOnlineSettings();
    if (level >= BuildIndex::kFirstArena && level < host().scenes.sceneCountInBuildSettings())
        if (auto* scene = host().Locate<ManagerScene>()) scene->LoadLevel(level);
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
        case engine::DisconnectCause::Refused:
            // A refusal does not mend itself by trying again.
            wantsOnline_ = false;
            ReturnOffline(false);
            SetStatus(DisconnectText(event.cause, event.text, language));
            return;
        case engine::DisconnectCause::Lost: {
            ReturnOffline(false);
            if (!wantsOnline_) return;
            const double delay = backoff_.Next();
            reconnectAt_ = host().time.unscaledTime + delay;
            if (Trace* trace = Trace::Of(host()))
                trace->Write("reconnect", {{"attempt", backoff_.attempts()}, {"delay", delay}});
            SetStatus(DisconnectText(event.cause, event.text, language) + "\n" +
                      ReconnectText(delay, language));
            return;
        }
    }
}

void ManagerNetwork::OnNetworkEvent(const engine::NetworkEvent& event) {
    using Kind = engine::NetworkEvent::Kind;
    switch (event.kind) {
        case Kind::Connected:
            backoff_.Reset();
            region_ = event.region;
            if (Trace* trace = Trace::Of(host()))
                trace->Write("net_connected", {{"address", event.text}, {"region", event.region}});
            SetState(OnlineState::Lobby);
            SetStatus(LobbyText(Language()));
            SetBeginInteractable(true);
            if (std::exchange(launchJoinPending_, false)) JoinToRoom();
            return;
        case Kind::Joined:
            return OnJoined(event);
        case Kind::JoinFailed:
            if (Trace* trace = Trace::Of(host()))
                trace->Write("room_join_failed", {{"reason", event.text}});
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
            Cancel();
            return;
        case Kind::MasterChanged:
            if (Trace* trace = Trace::Of(host()))
                trace->Write("master_changed", {{"actor", event.actor}});
            return;
        case Kind::Counts:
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
    if (reconnectAt_ && host().time.unscaledTime >= *reconnectAt_) {
        reconnectAt_.reset();
        if (wantsOnline_ && state_ == OnlineState::Offline) GoOnline(false);
    }
    if (networkUI && networkUI->activeInHierarchy() && currentlyPlaying) {
        const bool online =
            session_ && !session_->offlineMode() && session_->transport().isConnected();
        currentlyPlaying->text = CountsText(counts_, online, Language());
    }
}

}  // namespace Brawlmere
