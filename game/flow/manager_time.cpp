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
    SetScale(decided ? 1.0f : GameplaySpeed(host()), "reset");
}

void ManagerTime::SwitchSlowMotion(bool tappedByPlayer) {
    isSlowMoted = !isSlowMoted;
    SetScale(isSlowMoted ? kManualSlowMotionScale : GameplaySpeed(host()), "slow_motion");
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
    SetScale(GameplaySpeed(host()), "slow_motion");
    if (!isSlowMoted) return;
    isSlowMoted = false;
    OnSlowMotionChanged.Raise(false);
}

void ManagerTime::Loaded() {
    savedTimeScale = GameplaySpeed(host());
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (gameplay && (gameplay->isDemo || gameplay->IsSandbox)) SetScale(1.0f, "scene_loaded");
}

void ManagerTime::Pause(bool value) {
    auto& time = host().time;
    if (value) {
        // Paused already (a broken gift gem, then the pause menu): the scale to return to is
        // the one from before the first pause, not the 0 of the pause itself.
        if (!isPaused) savedTimeScale = time.timeScale;
        isPaused = true;
        SetScale(0.0f, "pause");
    } else {
        isPaused = false;
        SetScale(savedTimeScale, "resume");
    }
}

void ManagerTime::EnableSlowMotion(bool /*isForced*/, float scale, float duration, float speed) {
    if (speed == 0.0f) speed = host().time.unscaledDeltaTime;
    timer = 0.0f;
    slowMotionSpeed = speed;
    slowMotionTimeScale = scale;
    slowMotionDuration = duration;
    isSlowMotionEnabled = true;
    slowMotionReason_ = "slow_motion_effect";
}

void ManagerTime::CharacterDeathSlowMotion(Character* /*character*/) {
    isSlowMotionEnabled = true;
    slowMotionDuration = 1.0f;
    slowMotionSpeed = 1000.0f;
    slowMotionTimeScale = 0.01f;
    timer = 0.0f;
    slowMotionReason_ = "defeat";
}

void ManagerTime::Update() {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if ((gameplay && gameplay->IsSandbox) || isPaused || !isSlowMotionEnabled) return;
    auto& time = host().time;
    const float realDelta = time.unscaledDeltaTime;
    if (time.timeScale > slowMotionTimeScale) {
        const float lowered = time.timeScale - realDelta * slowMotionSpeed;
        SetScale(lowered > 0.0f ? lowered : slowMotionTimeScale, slowMotionReason_);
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

void ManagerTime::SetScale(float value, const char* reason) {
    if (host().time.timeScale != value) pendingReason_ = reason;
    host().time.timeScale = value;
}

// Once a frame, after the frame's changes: the trace hears the scale whenever it differs from
// what it heard last, with the reason of the last change (a change made around this manager,
// such as a cheat key, is "other").
void ManagerTime::LateUpdate() {
    const float scale = host().time.timeScale;
    if (scale == tracedScale_) return;
    const bool first = tracedScale_ < 0.0f;
    tracedScale_ = scale;
    const char* reason = pendingReason_ ? pendingReason_ : "other";
    pendingReason_ = nullptr;
    if (first) return;  // the scale the run starts with is no change
    if (Trace* trace = Trace::Of(host())) trace->TimeScale(scale, reason);
}

void SetTimeScale(engine::Host& host, float value, const char* reason) {
    if (auto* time = host.Locate<ManagerTime>())
        time->SetScale(value, reason);
    else
        host.time.timeScale = value;
}

}  // namespace Brawlmere
