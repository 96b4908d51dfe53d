#include "game/flow/manager_time.hpp"

#include "engine/core/host.hpp"
#include "game/characters/character.hpp"
#include "game/characters/fight_events.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/state/save_record.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

namespace {
constexpr float kManualSlowMotionScale = 0.1f;

float GameplaySpeed(engine::Host& host) {
    return SaveRecord::Of(host).gameplaySpeed;
}
}  // namespace

bool IsGamePaused(const engine::Host& host) {
    const ManagerTime* time = host.Locate<ManagerTime>();
    return time && time->isPaused;
}

void ManagerTime::Awake() {
    host().Register(*this);
}

void ManagerTime::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Loaded(); });
    if (auto* events = host().GetService<FightEvents>())
        gemDestroyedSubscription_ = events->OnGemDestroyed.Subscribe(
            [this](Character* character) { CharacterDeathSlowMotion(character); });
}

void ManagerTime::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    if (auto* events = host().GetService<FightEvents>())
        events->OnGemDestroyed.Unsubscribe(gemDestroyedSubscription_);
}

void ManagerTime::OnDestroy() {
    host().Unregister(*this);
}

void ManagerTime::ResetTimeScale() {
    isPaused = false;
    // The player's own slow motion stays until the player switches it off.
    if (isSlowMoted) return;
    // A decided fight plays out at normal speed until the next arena.
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const auto defeated = [](const Character* c) { return c && c->isDefeated; };
    const bool decided =
        gameplay && (gameplay->IsFightDecided() || defeated(gameplay->leftCharacter.get()) ||
                     defeated(gameplay->rightCharacter.get()));
    host().time.timeScale = decided ? 1.0f : GameplaySpeed(host());
}

void ManagerTime::SwitchSlowMotion(bool tappedByPlayer) {
    isSlowMoted = !isSlowMoted;
    host().time.timeScale = isSlowMoted ? kManualSlowMotionScale : GameplaySpeed(host());
    if (tappedByPlayer) manuallyPressed = isSlowMoted;
    if (Trace* trace = Trace::Of(host())) trace->SlowMotion(isSlowMoted);
    OnSlowMotionChanged.Raise(isSlowMoted);
}

// The player's slow motion carries over from fight to fight: a defeat switched it off, so it goes
// on again here. It is made on, not toggled, so a fight loaded without a defeat (the pause menu's
// continue) keeps it on rather than flipping it off.
void ManagerTime::RestoreSlowMotion() {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const bool tutorial = gameplay && gameplay->isTutorial;
    if (manuallyPressed) {
        if (!isSlowMoted) SwitchSlowMotion(false);
        return;
    }
    if (isSlowMoted && tutorial) {
        SwitchSlowMotion(false);
        return;
    }
    host().time.timeScale = GameplaySpeed(host());
    if (!isSlowMoted) return;
    isSlowMoted = false;
    OnSlowMotionChanged.Raise(false);
}

void ManagerTime::Loaded() {
    savedTimeScale = GameplaySpeed(host());
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (gameplay && (gameplay->isDemo || gameplay->IsSandbox)) host().time.timeScale = 1.0f;
}

void ManagerTime::Pause(bool value) {
    auto& time = host().time;
    if (value) {
        // Paused already (a broken gift gem, then the pause menu): the scale to return to is
        // the one from before the first pause, not the 0 of the pause itself.
        if (!isPaused) savedTimeScale = time.timeScale;
        isPaused = true;
        time.timeScale = 0.0f;
    } else {
        isPaused = false;
        time.timeScale = savedTimeScale;
    }
}

void ManagerTime::EnableSlowMotion(bool /*isForced*/, float scale, float duration, float speed) {
    if (speed == 0.0f) speed = host().time.unscaledDeltaTime;
    timer = 0.0f;
    slowMotionSpeed = speed;
    slowMotionTimeScale = scale;
    slowMotionDuration = duration;
    isSlowMotionEnabled = true;
}

void ManagerTime::CharacterDeathSlowMotion(Character* /*character*/) {
    isSlowMotionEnabled = true;
    slowMotionDuration = 1.0f;
    slowMotionSpeed = 1000.0f;
    slowMotionTimeScale = 0.01f;
    timer = 0.0f;
}

void ManagerTime::Update() {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if ((gameplay && gameplay->IsSandbox) || isPaused || !isSlowMotionEnabled) return;
    auto& time = host().time;
    const float realDelta = time.unscaledDeltaTime;
    if (time.timeScale > slowMotionTimeScale) {
        const float lowered = time.timeScale - realDelta * slowMotionSpeed;
        time.timeScale = lowered > 0.0f ? lowered : slowMotionTimeScale;
    }
    if (time.timeScale <= slowMotionTimeScale) {
        if (timer < slowMotionDuration) {
            timer += realDelta;
        } else {
            timer = 0.0f;
            isSlowMotionEnabled = false;
            ResetTimeScale();
        }
    }
}

}  // namespace Brawlmere
