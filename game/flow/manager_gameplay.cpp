/*
 * Takes the game from arena to arena in its demo, tutorial, sandbox, online and ordinary fights.
 * The entry methods set the mode flags and then ask ManagerScene for a level; once it has loaded,
 * GetEverythingReady reads the flags and sets up the scene. A decided fight starts a countdown in
 * Update, whose end asks for the next arena and closes the loop. Flags must therefore be set
 * before the load they are meant for. While the opponent's soul is forced on, the player's own
 * setting waits in the preference store.
 */
#include "game/flow/manager_gameplay.hpp"

#include <utility>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/ads/manager_ads.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_builder.hpp"
#include "game/characters/fight_events.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_content.hpp"
#include "game/flow/gameplay_network.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/flow/online_match.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/arena_dressing.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

namespace {
constexpr const char* kTriedNewSandbox = "Tried New Sandbox";
constexpr const char* kRememberedSoulSetting = "Remembered Soul Setting";
constexpr const char* kOpponentHasSoul = "Opponent Has Soul";

engine::PreferenceStore* Store(engine::Host& host) {
    return host.GetService<engine::PreferenceStore>();
}

void LoadLevel(const engine::Host& host, int index) {
    if (auto* scene = host.Locate<ManagerScene>()) scene->LoadLevel(index);
}
}  // namespace

// Finds the manager through the host, where Awake registers it; without one the answer is false,
// as in the two functions below.
bool PlaysDemo(const engine::Host& host) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    return gameplay && gameplay->isDemo;
}

bool PlaysTutorial(const engine::Host& host) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    return gameplay && gameplay->isTutorial;
}

bool PlaysSandbox(const engine::Host& host) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    return gameplay && gameplay->IsSandbox;
}

ManagerGameplay::ManagerGameplay()
    : nextArenaDelay(ManagerSettings::delayAfterGemDestructionBeforeLoadingNextArena) {}

void ManagerGameplay::Awake() {
    host().Register(*this);
    timer = nextArenaDelay;
    auto* store = Store(host());
    if (store && store->GetInt(kTriedNewSandbox) == 1 && NewSandboxText)
        NewSandboxText->SetActive(false);
}

void ManagerGameplay::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { GetEverythingReady(); });
    if (auto* events = host().GetService<FightEvents>())
        gemDestroyedSubscription_ = events->OnGemDestroyed.Subscribe(
            [this](Character* character) { CharacterDeath(character); });
}

void ManagerGameplay::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    if (auto* events = host().GetService<FightEvents>())
        events->OnGemDestroyed.Unsubscribe(gemDestroyedSubscription_);
}

void ManagerGameplay::OnDestroy() {
    host().Unregister(*this);
}

// The scene test stands before each exchange, so a start request is spent only in the menu and
// stays set in any other scene. StartPlaying ends the demo, which is why the demo test comes last.
void ManagerGameplay::Start() {
    SaveData& record = SaveRecord::Of(host());
    if (CurrentSceneIndex(host()) == BuildIndex::kMenu && std::exchange(playAtOnce, false))
        StartPlaying();
    if (CurrentSceneIndex(host()) == BuildIndex::kMenu && std::exchange(sandboxAtOnce, false))
        StartSandbox();
    // Play may already have been pressed: then the demo is over before it began.
    if (CurrentSceneIndex(host()) == BuildIndex::kMenu && isDemo) BeginDemo();
    gameMode = record.gameMode;
}

void ManagerGameplay::BeginDemo() {
    EnterDemo();
    LoadNextRandomDemoArena();
}

void ManagerGameplay::EnterDemo() {
    isDemo = true;
    ForceOpponentSoul();
}

// The player's value is remembered only on the first call. If it is off, the store gets 0 and the
// record becomes true; a second call that saved again would store the forced 1 and lose the
// player's choice.
void ManagerGameplay::ForceOpponentSoul() {
    SaveData& record = SaveRecord::Of(host());
    if (!forcesOpponentSoul_)
        if (auto* store = Store(host()))
            store->SetInt(kRememberedSoulSetting, record.opponentHasSoul ? 1 : 0);
    record.opponentHasSoul = true;
    forcesOpponentSoul_ = true;
}

// Does nothing unless a soul is being forced, so callers may use it freely without putting an old
// remembered value over a newer choice.
void ManagerGameplay::RestoreOpponentSoul() {
    if (!forcesOpponentSoul_) return;
    forcesOpponentSoul_ = false;
    SaveRecord::Of(host()).opponentHasSoul = RememberedSoulSetting();
}

// The demo begins with the scene asked for it: until then the fight's souls still in flight pay
// as the fight's scene goes, as they do before any next scene.
void ManagerGameplay::ReturnToMenu() {
    if (isDemo || returningToMenu_) return;
    // Cleared before the load, since GetEverythingReady would otherwise set up the arriving scene
    // as a sandbox.
    IsSandbox = false;
    // The demo is no tutorial; Play starts it again while it is not seen. The tutorial's forced
    // soul goes first, so the demo remembers the player's own setting, not the forced one.
    isTutorial = false;
    RestoreOpponentSoul();
    returningToMenu_ = true;
    LoadNextRandomDemoArena();
}

// With no store, or nothing remembered in it, the opponent has a soul.
bool ManagerGameplay::RememberedSoulSetting() const {
    const auto* store = Store(host());
    return (store ? store->GetInt(kRememberedSoulSetting, 1) : 1) != 0;
}

void ManagerGameplay::OnApplicationPause(bool paused) {
    if (paused) StoreThePlayersSoulSetting();
}

void ManagerGameplay::OnApplicationQuit() {
    StoreThePlayersSoulSetting();
}

// The record's bundle sits before this manager on the managers' object, so it has just written
// the forced value; the player's own one goes over it.
void ManagerGameplay::StoreThePlayersSoulSetting() {
    // When nothing is forced, the record already holds the player's own value. The forcing itself
    // stays on here, so a fight resumed after a pause goes on with the soul in place.
    if (!forcesOpponentSoul_) return;
    auto* store = Store(host());
    if (!store) return;
    store->SetInt(kOpponentHasSoul, store->GetInt(kRememberedSoulSetting, 1) != 0 ? 1 : 0);
    store->Flush();
}

void ManagerGameplay::LoadNextRandomDemoArena() {
    // The demo only fills the time in between: it never replaces a load that was asked for.
    if (IsLoadingScene(host())) return;
    // The override serves one load: with 5 set, arena 5 is loaded and the field drops to -1, so
    // later calls draw at random.
    if (firstDemoArenaOverride >= 0) {
        LoadLevel(host(), std::exchange(firstDemoArenaOverride, -1));
        return;
    }
    // The draw is bounded by the scene count, so the scenes from kFirstArena on are all treated as
    // arenas.
    LoadLevel(host(), host().random.Range(BuildIndex::kFirstArena,
                                          host().scenes.sceneCountInBuildSettings()));
}

// Tries the tutorial's arena, the player's chosen one, a random unlocked one and finally
// kFirstArena. The empty catalogue is dealt with first because the tutorial reads element 0.
int ManagerGameplay::UnlockedArenaBuildIndex() const {
    auto* content = host().Locate<ManagerContent>();
    if (!content || content->arenas.empty()) {
        engine::log::Error("No arena catalogue: the first arena is loaded");
        return BuildIndex::kFirstArena;
    }
    // The tutorial always fights in the first arena.
    if (isTutorial) return content->arenas[0]->buildIndex;
    // -1 means that no arena was chosen. Any other number is looked up in the catalogue and is not
    // itself a build index.
    const int selected = SaveRecord::Of(host()).selectedArena;
    if (selected != -1) {
        if (const auto arena = content->arenas.Find(selected)) return arena->buildIndex;
        engine::log::Warning("The chosen arena ", selected,
                             " is not in the catalogue; a random unlocked arena is loaded");
    }
    if (const auto arena = content->GetRandomUnlockedArena()) return arena->buildIndex;
    return BuildIndex::kFirstArena;
}

void ManagerGameplay::LoadNextRandomUnlockedArena() {
    // The demo ends before the load, so the player's soul setting is back and the left fighter of
    // the new arena is built as the player.
    EndDemo();
    LoadLevel(host(), UnlockedArenaBuildIndex());
}

void ManagerGameplay::EndDemo() {
    if (!isDemo) return;
    isDemo = false;
    RestoreOpponentSoul();
}

void ManagerGameplay::CustomizeFromMenu() {
    if (auto* ui = host().Locate<ManagerUserInterface>()) ui->HideDemoMenu();
    // LoadCustomizationArena leaves the demo flag alone, so it has to be cleared here.
    EndDemo();
    LoadCustomizationArena();
}

void ManagerGameplay::StartPlaying() {
    if (auto* ui = host().Locate<ManagerUserInterface>()) ui->HideDemoMenu();
    // Set before the arena is picked, because UnlockedArenaBuildIndex reads it. It is only ever
    // raised here, so the flag from StartTutorial holds for a player who has already seen the
    // tutorial.
    if (!SaveRecord::Of(host()).sawTutorial) isTutorial = true;
    LoadNextRandomUnlockedArena();
}

void ManagerGameplay::StartTutorial() {
    isTutorial = true;
    StartPlaying();
}

void ManagerGameplay::StartSandbox() {
    if (NewSandboxText) NewSandboxText->SetActive(false);
    // Awake reads this mark at later starts and keeps the text hidden.
    if (auto* store = Store(host())) store->SetInt(kTriedNewSandbox, 1);
    IsSandbox = true;
    LoadNextRandomUnlockedArena();
}

void ManagerGameplay::ExitSandbox() {
    IsSandbox = false;
    LoadNextRandomUnlockedArena();
}

void ManagerGameplay::LoadCustomizationArena() {
    LoadLevel(host(), BuildIndex::kCustomizationArena);
}

// Takes the level drawn by the master. The demo isn't ended here: GetEverythingReady does that
// when it finds an online match.
void ManagerGameplay::LoadRandomNetworkLevel(int level) {
    if (Trace* trace = Trace::Of(host())) trace->ArenaChosen(level);
    LoadLevel(host(), level);
}

void ManagerGameplay::CharacterDeath(Character* character) {
    // Online the match decides the fight (OnlineMatch::Decide), with the gem even when no soul
    // is freed to fly.
    if (isDemo) FightDecided(character ? character->opponent.get() : nullptr);
}

// May be called more than once for a fight. If both gems break, the first call's winner is the one
// traced, and the second neither restarts the timer nor, once the next arena has been asked for,
// starts another countdown.
void ManagerGameplay::FightDecided(const Character* winner) {
    if (!nextArenaAsked_) isReadyForNextArena = true;
    if (fightDecidedTraced_) return;
    fightDecidedTraced_ = true;
    if (Trace* trace = Trace::Of(host()))
        trace->FightDecided(winner ? std::optional<FighterSide>(winner->side) : std::nullopt);
}

// Has to run for each new fight: with nextArenaAsked_ still set, a decided fight would never lead
// to another arena.
void ManagerGameplay::StartNewFight() {
    nextArenaAsked_ = false;
    fightDecidedTraced_ = false;
}

// Scenes that assign no left or right fighter here, such as the menu, would otherwise keep the
// references from the scene before.
void ManagerGameplay::ForgetFighters() {
    ai.reset();
    leftCharacter.reset();
    rightCharacter.reset();
    player.reset();
}

void ManagerGameplay::Update() {
    auto& input = host().input;
    // The banner belongs to the demo fights: once they end it goes for good.
    if (auto* ads = host().Locate<ManagerAds>()) ads->KeepBannerToTheDemo(isDemo);
    if constexpr (engine::log::kDevelopment) {
        if (input.GetKeyDown(engine::Key::F)) StartSandbox();
        if (input.GetKeyDown(engine::Key::G)) {
            IsSandbox = false;
            LoadNextRandomUnlockedArena();
        }
    }
    // Leaving here keeps the offline countdown from drawing an unlocked arena of its own during a
    // match.
    if (IsOnlineMatch(host())) {
        UpdateOnlineCountdown();
        return;
    }
    // Offline play: the countdown after a decided fight leads to the next arena.
    if (isReadyForNextArena) {
        // With a delay of 2 seconds and frames of 0.5, the fourth update brings the timer to 0 and
        // asks for the arena in that same frame.
        if (timer > 0.0f) timer -= host().time.deltaTime;
        if (timer <= 0.0f) {
            isReadyForNextArena = false;
            // A soul landing after the countdown ran out marks the fight again: one arena only.
            if (!std::exchange(nextArenaAsked_, true)) {
                if (isDemo)
                    LoadNextRandomDemoArena();
                else
                    LoadNextRandomUnlockedArena();
            }
        }
    }
    if constexpr (engine::log::kDevelopment) {
        if (input.GetKeyDown(engine::Key::R)) LoadNextRandomUnlockedArena();
    }
}

// Each peer counts down and spends its own request, but only the owner of the network view draws a
// level. The others wait for it to arrive through LoadRandomNetworkLevel.
void ManagerGameplay::UpdateOnlineCountdown() {
    if (!isReadyForNextArena) return;
    if (timer > 0.0f) timer -= host().time.deltaTime;
    if (timer > 0.0f) return;
    isReadyForNextArena = false;
    timer = nextArenaDelay;
    if (std::exchange(nextArenaAsked_, true)) return;
    auto* calls = GetComponent<GameplayNetwork>();
    if (!calls || !calls->isMine()) return;  // the master's to draw
    // Online any arena, unlocked or not.
    const int level =
        host().random.Range(BuildIndex::kFirstArena, host().scenes.sceneCountInBuildSettings());
    if (Trace* trace = Trace::Of(host())) trace->ArenaChosen(level);
    LoadLevel(host(), level);
    // The call goes to the other peers only, which is why this one traces and loads the level
    // itself.
    calls->SendNextArena(level);
}

// Runs after each scene load and sorts out the mode first, since the interface, the fighters and
// the countdown all depend on it. The sandbox is handled before the scene index is looked at; then
// the menu, an online match, the customization arena and an offline fight each take their own way
// out.
void ManagerGameplay::GetEverythingReady() {
    // Left for the menu: this scene is the demo's.
    if (std::exchange(returningToMenu_, false)) EnterDemo();
    const int index = CurrentSceneIndex(host());
    auto* ui = host().Locate<ManagerUserInterface>();
    if (auto* ads = host().Locate<ManagerAds>())
        ads->InterstitialCheck({.online = IsOnlineMatch(host()),
                                .demo = isDemo,
                                .tutorial = isTutorial,
                                .buildIndex = index});
    if (IsOnlineMatch(host())) EndDemo();  // a match may begin over the demo

    if (IsSandbox) {
        isReadyForNextArena = false;
        StartNewFight();
        ForgetFighters();
        timer = nextArenaDelay;
        // The sandbox has a single fighter, the player, in the middle at x = 0; the right side
        // stays empty.
        leftCharacter = BuildCharacter(true, {0.0f, SolidSurfaceHeight()});
        if (ui) ui->ShowGameplayHud(false);
        if (ui) ui->ShowSandbox(true);
        return;
    }

    if (ui) ui->ShowSandbox(false);
    if (!isDemo && index != BuildIndex::kCustomizationArena && ui) {
        ui->ShowGameplayHud(true);
        // The player's slow motion is switched from the HUD: nothing to restore before it woke.
        if (auto* time = host().Locate<ManagerTime>(); time && time->hasSlowMotionControl)
            time->RestoreSlowMotion();
    }

    if (auto* store = Store(host())) store->Flush();

    ForgetFighters();
    if (index == BuildIndex::kMenu) return;
    if (IsOnlineMatch(host())) {
        // The online match creates the fighters over the network.
        isReadyForNextArena = false;
        // The fight's marks and the timer are reset even though no fighters are built here,
        // because UpdateOnlineCountdown relies on them.
        StartNewFight();
        timer = nextArenaDelay;
        return;
    }

    isReadyForNextArena = false;
    StartNewFight();
    timer = nextArenaDelay;
    if (index == BuildIndex::kCustomizationArena) {
        engine::GameObject* spawn = host().Find("Spawn Point");
        // A scene without a spawn point puts the character in the middle, on the solid surface.
        const engine::Vec2 at =
            spawn ? spawn->transform().position() : engine::Vec2{0.0f, SolidSurfaceHeight()};
        if (Character* dummy = BuildCharacter(true, at)) dummy->isCustomizeable = true;
        return;
    }
    if (index < BuildIndex::kFirstArena) return;
    // Half the distance between the fighters: d = 1.5 puts them at x = -1.5 and 1.5, 3 units
    // apart. The destructibles are scattered with the same d and y.
    const float d = host().random.Range(1.0f, 2.0f);
    const float y = SolidSurfaceHeight();
    // In the demo neither side is the player; otherwise the left one is.
    leftCharacter = BuildCharacter(!isDemo, {-d, y}, FighterSide::Left);
    rightCharacter = BuildCharacter(false, {d, y}, FighterSide::Right);
    GiveSpeechBubble(host(), leftCharacter.get());
    GiveSpeechBubble(host(), rightCharacter.get());
    ScatterDestructibles(host(), d, y);
    // Comes after both fighters are built, as it reads the items they were given.
    TraceFightStarted();
}

void ManagerGameplay::SpawnGiftGem() {
    // The qualifier is needed because inside the class the bare name finds this method and not the
    // free function; BuildCharacter below does the same.
    Brawlmere::SpawnGiftGem(host(), giftGemPrefab);
}

// A fighter that is absent or has no build data is left out, so the list may hold fewer than two
// entries.
void ManagerGameplay::TraceFightStarted() const {
    std::vector<FighterItemsTrace> fighters;
    for (const Character* c : {leftCharacter.get(), rightCharacter.get()})
        if (c && c->built)
            fighters.push_back(
                {c->side, c->built->backItem, c->built->frontItem, c->built->holsterItem});
    if (Trace* trace = Trace::Of(host()))
        trace->FightStarted(host().scenes.activeScene().name, fighters);
}

Character* ManagerGameplay::BuildCharacter(bool isPlayer, engine::Vec2 spawnPosition,
                                           FighterSide side) {
    return Brawlmere::BuildCharacter(*this, isPlayer, spawnPosition, side);
}

// Gives 0 when there are no boundaries or they have no surface, so fighters can still be placed.
float ManagerGameplay::SolidSurfaceHeight() const {
    const auto* boundaries = host().Locate<ScreenBoundaries>();
    return boundaries && boundaries->solidSurface
               ? boundaries->solidSurface->transform().position().y
               : 0.0f;
}

}  // namespace Brawlmere
