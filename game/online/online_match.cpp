/*
 * Runs the fight of a two-player match on top of the network session. Awake gives the session its
 * instantiator and guards, OnEnable subscribes to arena loads, defeats and network events, and
 * Update waits for a loaded arena and two players before it starts the coroutine that creates this
 * peer's fighter. Local and remote fighters both arrive through the session's instantiated event
 * in FighterCreated, which hands them to ManagerGameplay. Defeats end in Decide, which settles a
 * fight once; OnArenaLoaded clears that per-fight state, so another fight needs another arena
 * load.
 */
#include "game/online/online_match.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/instantiation_message.hpp"
#include "engine/net/network_event.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/remote_call.hpp"
#include "engine/services/camera_rig.hpp"
#include "game/characters/body_sync.hpp"
#include "game/characters/character.hpp"
#include "game/characters/fight_events.hpp"
#include "game/characters/player.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/online_match.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/online/manager_network.hpp"
#include "game/templates/template_registry.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {

// The bound holds on both sides of zero: with `most` at 1, both -1 and 1 pass, while 1.5, NaN and
// infinity fail.
bool Finite(float v, float most) {
    return std::isfinite(v) && std::fabs(v) <= most;
}

// The types of the nine creation values, in order.
bool IsCreationData(const engine::NetValueList& data) {
    // The count has to match before the fixed positions below are read.
    if (data.size() != Character::kOnlineDataCount) return false;
    for (size_t i = 0; i < 6; ++i)
        if (!data[i].Is<int32_t>()) return false;
    // The type test comes first because the pointer from Get is dereferenced right after it.
    for (size_t i = 6; i < 9; ++i)
        if (!data[i].Is<float>() || !Finite(*data[i].Get<float>(), 1.0f)) return false;
    return true;
}

// Far beyond any arena: a point past this is no aim.
constexpr float kFarthestPoint = 10000.0f;

}  // namespace

// The order is a contract with the receiving peer: IsCreationData expects six int32 values and
// then three floats at these positions. A value added, moved or retyped here must change there
// too, together with Character::kOnlineDataCount.
engine::NetValueList OnlineMatch::CreationData() {
    const ManagerData::View data = ManagerData::Of(host());
    const engine::Color color = data.color();
    return {engine::NetValue(data.chosenBodyMaterial()),
            engine::NetValue(data.selectedPoseIndex()),
            engine::NetValue(data.selectedSkinIndex()),
            engine::NetValue(data.selectedMeleeItemIndex()),
            engine::NetValue(data.selectedBackItemIndex()),
            engine::NetValue(data.selectedFrontItemIndex()),
            engine::NetValue(color.r),
            engine::NetValue(color.g),
            engine::NetValue(color.b)};
}

void OnlineMatch::Awake() {
    host().Register(*this);
    session_ = host().GetService<engine::NetworkSession>();
    network_ = GetComponent<ManagerNetwork>();
    // Without a session there is nothing to hook up, and the null session_ makes the other methods
    // that need it return early.
    if (!session_) return;
    session_->SetInstantiator(
        [](engine::Host& h, std::string_view name, engine::Vec2 at, float rotation) {
            return TemplateRegistry::Game().Instantiate(h, name, at, rotation);
        });
    // Both guards answer with the reason to refuse a message, or an empty string to accept it.
    session_->SetCallGuard(
        [this](int from, const engine::NetworkView& view, const engine::RemoteCall& call) {
            return CheckCall(from, view, call);
        });
    session_->SetCreationGuard([this](int from, const engine::InstantiationMessage& message) {
        return CheckCreation(from, message);
    });
    // A creation that comes while this peer still loads waits for the new arena.
    session_->SetHoldIncoming([h = &host()] { return IsLoadingScene(*h); });
}

// Arena loads and defeats are subscribed before the session check, so arenas are counted even when
// there is no session. Every id kept here is given back in OnDisable.
void OnlineMatch::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe(*this, [this] { OnArenaLoaded(); });
    if (auto* events = host().GetService<FightEvents>())
        defeatSubscription_ = events->OnGemDestroyed.Subscribe(
            *this, [this](Character* character) { OnDefeat(character); });
    if (!session_) return;
    networkSubscription_ = session_->networkEvents.Subscribe(
        *this, [this](const engine::NetworkEvent& event) { OnNetworkEvent(event); });
    rejectedSubscription_ =
        session_->rejected.Subscribe(*this, [this](const engine::NetworkRejection& r) {
            if (Trace* trace = Trace::Of(host()))
                trace->NetRejected(r.fromActor, r.method, r.reason);
        });
    sentSubscription_ = session_->callSent.Subscribe(
        *this, [this](const engine::NetworkView&, std::string_view method) {
            if (Trace* trace = Trace::Of(host()))
                trace->RemoteCall("out", method, session_->localActor());
        });
    receivedSubscription_ = session_->callReceived.Subscribe(
        *this, [this](int from, const engine::NetworkView&, std::string_view method) {
            // The bodies' stream is no call of the game's.
            if (method == BodySync::kStateMethod) return;
            if (Trace* trace = Trace::Of(host())) trace->RemoteCall("in", method, from);
        });
    instantiatedSubscription_ = session_->instantiated.Subscribe(
        *this, [this](engine::GameObject& root, std::string_view name, int owner) {
            // Sides, ownership and the start of the fight matter only in an online match, so
            // objects created in offline mode are left alone.
            if (session_->offlineMode()) return;
            const bool mine = owner == session_->localActor();
            if (Trace* trace = Trace::Of(host())) trace->NetInstantiated(name, owner, mine);
            if (auto* character = root.GetComponent<Character>()) FighterCreated(*character, mine);
        });
}

// Looks the scene manager and fight events up again instead of keeping pointers to them, and skips
// whichever can no longer be found.
void OnlineMatch::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    if (auto* events = host().GetService<FightEvents>())
        events->OnGemDestroyed.Unsubscribe(defeatSubscription_);
    if (!session_) return;
    session_->networkEvents.Unsubscribe(networkSubscription_);
    session_->rejected.Unsubscribe(rejectedSubscription_);
    session_->callSent.Unsubscribe(sentSubscription_);
    session_->callReceived.Unsubscribe(receivedSubscription_);
    session_->instantiated.Unsubscribe(instantiatedSubscription_);
}

// Starts the bookkeeping of a new fight. Raising arenaLoads_ makes a coroutine still waiting from
// the former arena give up, and clearing the counts and the paid flag allows each actor one more
// fighter and the fight one more settlement. This part runs for offline arenas too.
void OnlineMatch::OnArenaLoaded() {
    ++arenaLoads_;
    charactersThisFight_.clear();
    paidThisFight_ = false;
    fightStartedTraced_ = false;
    localPlayer.reset();
    otherPlayer.reset();
    if (!IsOnlineMatch(host())) return;
    // Something to frame until a fighter exists.
    if (auto* rig = host().GetService<engine::CameraRig>())
        rig->AddCameraTarget(gameObject(), 1.0f, 1.0f);
}

// Polls each frame, since the arena load and the second player can come in either order. Until all
// the conditions hold, sceneLoaded stays set and the next frame tries again.
void OnlineMatch::Update() {
    if (!session_ || !network_ || session_->offlineMode()) return;
    if (!network_->sceneLoaded || !session_->inRoom() || session_->playerCount() != 2) return;
    if (CurrentSceneIndex(host()) < BuildIndex::kFirstArena) return;
    // Cleared before the coroutine starts; left set, it would start another coroutine on every
    // following frame.
    network_->sceneLoaded = false;
    network_->ApplyOnlineSettings();
    StartCoroutine(WaitAndInstantiateCharacter());
}

engine::Routine OnlineMatch::WaitAndInstantiateCharacter() {
    // Remembered across the wait: if it starts at load 4 and another arena loads within the
    // second, 4 no longer equals 5 and no fighter is created.
    const int arena = arenaLoads_;
    // Real time, so the delay does not stretch or shrink with the game's speed.
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The arena changed or the match ended while waiting: that fighter is not wanted any more.
    if (arena != arenaLoads_ || !session_ || session_->offlineMode() || !session_->inRoom() ||
        IsLoadingScene(host()))
        co_return;
    // The fight begins: the waiting panel and its Cancel give way (the pause menu leaves).
    if (network_ && network_->waitingUI) network_->waitingUI->SetActive(false);
    if (network_ && network_->cancelUI) network_->cancelUI->SetActive(false);
    InstantiateCharacter();
}

void OnlineMatch::InstantiateCharacter() {
    if (!session_) return;
    if (charactersThisFight_[session_->localActor()] > 0) return;  // one a fight
    // This object was the camera's target only since OnArenaLoaded, to bridge the time before a
    // fighter exists.
    if (auto* rig = host().GetService<engine::CameraRig>()) rig->RemoveCameraTarget(gameObject());
    const auto* walls = host().Locate<ScreenBoundaries>();
    // The fighter starts at the height of the arena's solid surface, or at 0 when there is none.
    const float y =
        walls && walls->solidSurface ? walls->solidSurface->transform().position().y : 0.0f;
    const float x = host().random.Range(-3.0f, 3.0f);
    // Counted before the session call, so a second request made while the fighter is being created
    // already finds 1 and returns.
    ++charactersThisFight_[session_->localActor()];
    session_->Instantiate(kCharacterTemplate, {x, y}, 0.0f, 0, CreationData());
}

// Each peer puts its own fighter on the left and the other player's on the right, so the same
// fighter has opposite sides on the two screens. Across peers a fighter is therefore identified by
// its owner's actor number, not by its side.
void OnlineMatch::FighterCreated(Character& character, bool mine) {
    auto* player = character.gameObject().GetComponent<Player>();
    (mine ? localPlayer : otherPlayer) = player;
    character.side = mine ? FighterSide::Left : FighterSide::Right;
    if (Trace* trace = Trace::Of(host()))
        if (const engine::NetworkView* view = character.networkView())
            trace->SetFighterOwner(character.side, view->ownerActor(), mine);
    if (auto* gameplay = host().Locate<ManagerGameplay>()) {
        (mine ? gameplay->leftCharacter : gameplay->rightCharacter) = &character;
        if (mine) gameplay->player = player;
        // The two fighters can arrive in either order; whichever fills the second slot starts the
        // fight, and the flag keeps that to once per arena load.
        if (!fightStartedTraced_ && gameplay->leftCharacter && gameplay->rightCharacter) {
            fightStartedTraced_ = true;
            gameplay->OnlineFightStarted();
        }
    }
    // Added only when the template did not bring one, so a fighter never gets a second from here.
    if (!character.GetComponent<BodySync>()) character.gameObject().AddComponent<BodySync>();
}

void OnlineMatch::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    // The same name is used by the call in OnDefeat and the check in CheckCall; the three must
    // change together.
    table.Add("FightDecided", *this, &OnlineMatch::FightDecided);
}

// Each fighter's owner decides its defeat, so when both fall within one network delay each peer
// sees its own defeat first; left alone both would lose a soul. The master settles the order and
// tells the other peer, who takes its word only for a defeat it has seen (CheckCall).
void OnlineMatch::OnDefeat(Character* character) {
    // A peer that is not the master stops here and settles the fight when FightDecided arrives.
    if (!character || !session_ || session_->offlineMode() || !session_->isMasterClient()) return;
    const engine::NetworkView* view = character->networkView();
    if (!view) return;
    const int loser = view->ownerActor();
    // False means the fight is already settled, so nothing is sent. If actor 2 falls first and
    // actor 1 just after, the master sends 2 and drops the second defeat.
    if (!Decide(loser)) return;
    // Others is enough, because the master has just settled its own side through Decide.
    if (engine::NetworkView* own = networkView())
        own->Call("FightDecided", engine::RemoteTarget::Others, static_cast<int32_t>(loser));
}

// Runs on the peer that receives the master's word. The result is ignored, since a repeated
// message changes nothing and there is no one left to tell.
void OnlineMatch::FightDecided(int32_t loser) {
    Decide(loser);
}

bool OnlineMatch::Decide(int loser) {
    if (paidThisFight_ || !session_) return false;
    // Set before the soul and gameplay calls, so a defeat raised from inside them cannot settle
    // the fight twice.
    paidThisFight_ = true;
    const bool lost = loser == session_->localActor();
    if (auto* data = host().Locate<ManagerData>()) data->ChangeOnlineSouls(lost);
    if (Trace* trace = Trace::Of(host())) trace->Souls(ManagerData::Of(host()).souls());
    // Passes the fighter that did not lose. With loser 2, actor 2 passes its right character and
    // actor 1 its left one, which are the same player's fighter.
    if (auto* gameplay = host().Locate<ManagerGameplay>())
        gameplay->FightDecided(lost ? gameplay->rightCharacter.get()
                                    : gameplay->leftCharacter.get());
    return true;
}

void OnlineMatch::DestroyNetworkedFighters() {
    if (!session_) return;
    // Only fighters with a network view that does not belong to the scene are removed. The counts
    // in charactersThisFight_ stay, so an actor that already had a fighter gets no other before
    // the next arena load.
    for (Character* character : host().FindObjectsOfType<Character>())
        if (const engine::NetworkView* view = character->networkView();
            view && !view->isSceneView())
            host().Destroy(character->gameObject());
    localPlayer.reset();
    otherPlayer.reset();
}

void OnlineMatch::OnNetworkEvent(const engine::NetworkEvent& event) {
    using Kind = engine::NetworkEvent::Kind;
    // Out of the room: no fight goes on in the arena behind the online panel.
    if (event.kind == Kind::Left || event.kind == Kind::PlayerLeft) DestroyNetworkedFighters();
}

// The tests run before the count is raised, so a refused creation does not use up the actor's one
// fighter.
std::string OnlineMatch::CheckCreation(int fromActor, const engine::InstantiationMessage& message) {
    if (message.templateName != kCharacterTemplate) return "unknown_template";
    if (!IsCreationData(message.data)) return "bad_data";
    if (!Finite(message.position.x, kFarthestPoint) || !Finite(message.position.y, kFarthestPoint))
        return "out_of_range";
    if (CurrentSceneIndex(host()) < BuildIndex::kFirstArena) return "no_arena";
    // An actor not seen in this fight gets a zero entry from the map's index operator and passes.
    if (charactersThisFight_[fromActor] > 0) return "second_character";
    ++charactersThisFight_[fromActor];
    return {};
}

std::string OnlineMatch::CheckCall(int fromActor, const engine::NetworkView&,
                                   const engine::RemoteCall& call) const {
    const engine::NetValueList& args = call.arguments;
    if (call.method == "Damage") {
        // The first argument is itself a list with the amount at its head. An empty list or a
        // wrong type at either level leaves a null pointer, which is refused below.
        const engine::NetValueList* hit =
            args.empty() ? nullptr : args[0].Get<engine::NetValueList>();
        const float* amount = hit && !hit->empty() ? (*hit)[0].Get<float>() : nullptr;
        // Both limits are allowed: 0 and 1000 pass, while -1, 1000.5 and NaN do not.
        if (!amount || !std::isfinite(*amount) || *amount < 0.0f || *amount > kMostDamage)
            return "out_of_range";
    } else if (call.method == "AimAt") {
        // Goes through all arguments and tests those that are floats, so the check does not depend
        // on their order.
        for (const engine::NetValue& v : args)
            if (const float* f = v.Get<float>(); f && !Finite(*f, kFarthestPoint))
                return "out_of_range";
    } else if (call.method == "LoadRandomNetworkLevel") {
        // The first arena index is included and the scene count is not: with 12 scenes in the
        // build, 11 is the highest level accepted.
        const int32_t* level = args.empty() ? nullptr : args[0].Get<int32_t>();
        if (!level || *level < BuildIndex::kFirstArena ||
            *level >= host().scenes.sceneCountInBuildSettings())
            return "not_an_arena";
    } else if (call.method == "FightDecided") {
        // The master may concede, or name this peer the loser once this peer's fighter has fallen.
        const int32_t* loser = args.empty() ? nullptr : args[0].Get<int32_t>();
        if (!loser) return "bad_arguments";
        const Player* own = localPlayer.get();
        const Character* mine = own ? own->character : nullptr;
        // With actor 1 sending to actor 2, loser 1 passes at once, loser 2 passes only if this
        // peer's own fighter is defeated, and 3 is refused.
        if (*loser != fromActor &&
            !(session_ && *loser == session_->localActor() && mine && mine->isDefeated))
            return "not_defeated";
    } else if (call.method == "DropItem" && !args.empty()) {
        const std::string* name = args[0].Get<std::string>();
        const auto* content = host().Locate<ManagerContent>();
        // Stays false when the content manager is not found or the argument is no string, so the
        // call is then refused. Items without a prefab are skipped.
        bool known = false;
        if (name && content)
            for (size_t i = 0; i < content->items.size() && !known; ++i)
                if (const auto& item = content->items[i]; item && item->prefab)
                    known = item->prefab->name() == *name;
        if (!known) return "unknown_item";
    }
    return {};
}

}  // namespace Brawlmere
