#pragma once
// The run's trace (--trace FILE), for tools that check a run from outside: one JSON line per thing
// that happens, each with the host's frame count. The trace is a host service: game code reaches
// it through its host (`Trace::Of`, none when the run has no trace; hot paths keep the pointer)
// and, once it is closed, its calls return at once and format nothing. Every event is
// declared here with its fields, so a call site is one statement and the format is in one place
// (the README lists it). Events are added, never renamed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/service.hpp"
#include "engine/platform/trace_field.hpp"
#include "engine/platform/trace_writer.hpp"

namespace engine {
class Host;
struct Scene;
}  // namespace engine

namespace Brawlmere {

// Which fighter an event is about: the gameplay manager's leftCharacter or rightCharacter. A
// fighter alone (the sandbox player, the customization dummy) is on the left.
enum class FighterSide { Left, Right };

std::string_view FighterSideName(FighterSide side);  // "left", "right"

// The fields of "character_built". Names are views: they need to live only for the call. An empty
// item name (nothing given) is written as null.
struct CharacterBuiltTrace {
    FighterSide character = FighterSide::Left;
    std::string_view name = {};  // the fighter's object name
    bool player = false;
    int pose = 0;  // catalogue indices applied
    int skin = 0;
    int material = 0;
    std::string_view gemLimb = {};  // the limb that holds the gem
    std::string_view backItem = {};
    std::string_view frontItem = {};
    std::string_view holsterItem = {};
};

// One fighter of "fight_started": its side and the names of what it was given (empty: nothing).
struct FighterItemsTrace {
    FighterSide character = FighterSide::Left;
    std::string_view backItem = {};
    std::string_view frontItem = {};
    std::string_view holsterItem = {};
};

// One element of "ui": an active, interactable control in window pixels (origin top left).
struct UiElementTrace {
    std::string_view name = {};
    std::string_view text = {};
    float x = 0, y = 0, width = 0, height = 0;
};

// One fighter of "ui": its box on the screen in window pixels (origin top left).
struct FighterRectTrace {
    FighterSide character = FighterSide::Left;
    float x = 0, y = 0, width = 0, height = 0;
};

class Trace : public engine::Service {
public:
    // Opens `file` for the host's run; added as the host's service it is the trace game code
    // writes to. It also writes "scene_loaded" for every scene the host loads from now on. Null
    // with *error when the file cannot be opened.
    static std::unique_ptr<Trace> Open(engine::Host& host, const std::filesystem::path& file,
                                       std::string* error);
    ~Trace() override;

    // The host's trace; none when the run writes none.
    static Trace* Of(const engine::Host& host);

    bool IsOpen() const { return open_; }

    // Any event: trace.Write("name", {{"key", value}, ...}).
    void Write(std::string_view event, std::initializer_list<engine::TraceField> fields = {}) {
        if (open_) Append(event, fields);
    }

    // The first line: how the run was started (fixedDt none: real frame times).
    void Start(uint32_t seed, std::optional<double> fixedDt, std::string_view version);
    void SceneLoaded(int index, std::string_view name);
    void CharacterBuilt(const CharacterBuiltTrace& built);
    void Ragdoll(FighterSide character);
    void Jump(FighterSide character);
    // A limb took damage: what dealt it ("shot", "melee", …) and, where a fighter's weapon did,
    // the weapon (empty: none, written as null) and that fighter.
    void LimbDamaged(FighterSide character, std::string_view limb, float damage, float health,
                     std::string_view cause = "other", std::string_view item = {},
                     std::optional<FighterSide> from = std::nullopt);
    void LimbBroken(FighterSide character, std::string_view limb);
    void Defeat(FighterSide character);
    // The armoury: a shot of a weapon (its unlock name) and how many projectiles it spawned; a
    // hit by a fighter's weapon on a limb or prop; a dropped weapon; a broken prop.
    void Shot(FighterSide character, std::string_view item, int projectiles);
    void Hit(FighterSide character, std::string_view item, std::string_view target, float damage);
    void ItemDropped(FighterSide character, std::string_view item);
    // A breakable prop broke; `prop` is its unlock name in the catalogue ("Vase").
    void PropBroken(std::string_view prop);
    // A breakable weapon (its unlock name) broke into its pieces: thrown, in flight or at the end
    // of it, or held or lying loose.
    void ItemBroken(std::string_view item, bool thrown);
    // A soul reached the gem of `character`.
    void SoulArrived(FighterSide character);
    // The player's souls changed to `value` through a fight.
    void Souls(int value);
    // The fight is decided; winner none when it is not known.
    void FightDecided(std::optional<FighterSide> winner);
    // The player's manual slow motion went on or off.
    void SlowMotion(bool on);
    // The time scale changed to `value` ("slow_motion", "defeat", "pause", "window", …).
    void TimeScale(float value, std::string_view reason);
    // A fight's arena is ready with both fighters built.
    void FightStarted(std::string_view arena, std::span<const FighterItemsTrace> fighters);
    // A UI control was clicked (by a pointer or a replayed tap).
    void UiClicked(std::string_view name);
    // The controls a replay could tap, as asked for by an input script.
    void Ui(std::span<const UiElementTrace> elements,
            std::span<const FighterRectTrace> fighters = {});
    // A menu control changed a setting: the record field (or preference key) and its new value.
    void Setting(std::string_view field, engine::TraceValue value);
    // The current goal was set (drawn, chosen or restored): its unlock name and price.
    void Goal(std::string_view record, int price);
    // A record was unlocked and paid for; `souls` is what the player has left.
    void Unlocked(std::string_view record, int souls);
    // The new player's tutorial showed the screen of `step` (0, the greeting, to 12).
    void Tutorial(int step);
    // The tutorial ended: declined on its greeting, or finished after its last step.
    void TutorialEnded(bool declined, int step);
    // The ad service was started with the player's consent answer, by its backend ("house").
    void AdsStarted(bool consent, std::string_view backend);
    // An event of the ad service, as handled on the main thread: its kind ("banner",
    // "interstitial", "rewarded_video") and what happened ("loaded", "shown", "closed", ...).
    void Ad(std::string_view kind, std::string_view event);
    // The interstitial rule at a fight made ready: when an ad is due (real seconds since start),
    // whether one is loaded or loading, and what was decided.
    void InterstitialCheck(double dueAt, bool loaded, bool caching, std::string_view decision);
    // A rewarded video finished: the amount the service reported and the souls paid for it.
    void AdReward(double amount, int paid);
    // A cloud save operation ("check", "save", "load") ended: its status ("ok", "conflict",
    // "denied", ...), why it failed (none when it worked), the save's revision and play time.
    void Cloud(std::string_view op, std::string_view status, std::string_view reason, int revision,
               double playTime);
    // The last line, on the normal way out.
    void Quit();

    // Online: whose fighter a side is (the owning actor) and whether this peer owns it; the
    // fighter events then carry "owner" and "local". Forgotten at every scene load.
    void SetFighterOwner(FighterSide character, int owner, bool local);
    // Online play's own events.
    void NetInstantiated(std::string_view templateName, int owner, bool local);
    void RemoteCall(std::string_view direction, std::string_view method, int from);
    void NetRejected(int from, std::string_view method, std::string_view reason);
    void ArenaChosen(int level);

    // Writes nothing more, syncs the file; false when events were lost (logged already).
    bool Close();

private:
    Trace(engine::Host& host, std::unique_ptr<engine::TraceWriter> writer);
    void Append(std::string_view event, std::initializer_list<engine::TraceField> fields);
    // A fighter event: with "owner" and "local" when the side's owner is known.
    void WriteFighter(std::string_view event, FighterSide character,
                      std::initializer_list<engine::TraceField> fields);
    struct FighterOwner {
        int owner = 0;
        bool local = false;
    };
    std::array<std::optional<FighterOwner>, 2> fighterOwners_{};

    bool open_ = true;
    engine::Host& host_;
    std::unique_ptr<engine::TraceWriter> writer_;
    engine::SubscriptionId sceneLoadedSubscription_ = 0;
    // The host's ClickEvents may go before or after the trace as the host is torn down, so the
    // trace never unsubscribes there: its handler holds this token and stops with it.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace Brawlmere
