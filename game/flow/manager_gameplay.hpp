#pragma once
// Decides what is being played and what comes next: the mode flags, the arena rotation, the
// countdown between fights, and the preparation of every freshly loaded scene.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/content/content_records.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

class AI;
class Character;
class Player;

class ManagerGameplay : public engine::Component {
public:
    // A build index the demo loads first instead of a random arena (screenshots, debugging).
    int firstDemoArenaOverride = -1;
    // The menu's Play is pressed as soon as the menu is there (--play).
    // The command line's --sandbox: the menu's sandbox control is pressed at start.
    bool sandboxAtOnce = false;
    bool playAtOnce = false;

    engine::Handle<engine::GameObject> NewSandboxText;  // "new" badge on the menu's sandbox control
    engine::Handle<AI> ai;
    int gameMode = 3;
    bool isDemo = true;
    bool isTutorial = false;
    bool isReadyForNextArena = false;
    engine::Handle<Character> leftCharacter;
    engine::Handle<Character> rightCharacter;
    engine::Handle<Player> player;
    float timer = 0.0f;
    float nextArenaDelay = 2.0f;
    bool IsSandbox = false;
    TemplateRef giftGemPrefab;  // none: the gift gem of the template registry
    // The player's random equipment of this scene, which a copycat opponent copies.
    std::shared_ptr<const ItemStruct> playerRandomBackWeapon;
    std::shared_ptr<const ItemStruct> playerRandomFrontWeapon;
    std::shared_ptr<const ItemStruct> playerRandomMeleeWeapon;
    std::shared_ptr<const PoseStruct> playerRandomPose;
    std::shared_ptr<const SkinStruct> playerRandomSkin;

    ManagerGameplay();

    void StartPlaying();
    void StartTutorial();
    void StartSandbox();
    void ExitSandbox();
    void LoadNextRandomUnlockedArena();
    void LoadNextRandomDemoArena();
    void LoadCustomizationArena();
    // The menu's customization entry: the demo ends and the customization arena loads.
    void CustomizeFromMenu();
    // Back to the menu over the demo fights, from a fight (the pause menu's Main Menu), the
    // sandbox or the customization screen (its Back and Escape).
    void ReturnToMenu();
    void LoadRandomNetworkLevel(int level);
    // Both fighters of an online fight exist: the trace hears that the fight began.
    void OnlineFightStarted() const { TraceFightStarted(); }
    void CharacterDeath(Character* character);
    void GetEverythingReady();
    // Releases a gift gem from the left or right edge.
    void SpawnGiftGem();
    // One fighter of an offline scene, dressed and placed; `side` is the slot it fills.
    Character* BuildCharacter(bool isPlayer, engine::Vec2 spawnPosition,
                              FighterSide side = FighterSide::Left);

    // The demo and the tutorial fight opponents with a soul: the player's own setting waits in
    // "Remembered Soul Setting" until it is given back. Forcing while forced already keeps the
    // remembered value (a second agreement, a demo in the middle of the tutorial).
    void ForceOpponentSoul();
    void RestoreOpponentSoul();
    bool ForcesOpponentSoul() const { return forcesOpponentSoul_; }

    // The current fight is over and the next arena is coming.
    bool IsFightDecided() const { return isReadyForNextArena; }
    // The fight was won by `winner` (none: not known): the countdown to the next arena runs from
    // the first call of a fight on; later calls neither restart it nor ask for a second arena.
    void FightDecided(const Character* winner);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // While the demo or the tutorial forces the opponent's soul, the store keeps the player's own
    // choice.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Leaves the demo for good, giving the player's own opponent-soul setting back.
    void EndDemo();
    void BeginDemo();
    // The demo's flags and forced soul, without a load.
    void EnterDemo();
    // The player's own opponent-soul setting, kept in the store while something forces it.
    bool RememberedSoulSetting() const;
    int UnlockedArenaBuildIndex() const;
    void ForgetFighters();
    // A scene that builds fighters begins a fight: nothing decided, nothing asked for yet.
    void StartNewFight();
    void StoreThePlayersSoulSetting();
    void TraceFightStarted() const;
    // An online fight's end: the countdown, then the master draws and sends the next arena.
    void UpdateOnlineCountdown();
    // The height of the arena's floor line (0 without one).
    float SolidSurfaceHeight() const;

    bool forcesOpponentSoul_ = false;
    // The menu was asked for: the next scene begins the demo.
    bool returningToMenu_ = false;
    // This fight's countdown has run out and asked for the next arena.
    bool nextArenaAsked_ = false;
    bool fightDecidedTraced_ = false;

    engine::SubscriptionId loadedSubscription_ = 0;
    engine::SubscriptionId gemDestroyedSubscription_ = 0;
};

// What the host's game is playing: the demo, the tutorial, the sandbox (never without a gameplay
// manager).
bool PlaysDemo(const engine::Host& host);
bool PlaysTutorial(const engine::Host& host);
bool PlaysSandbox(const engine::Host& host);

}  // namespace Brawlmere
