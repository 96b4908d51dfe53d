#pragma once
// Owns the game's time scale: the player's gameplay speed, pausing, short slow motions and the
// player's own slow motion (the hourglass control), which the HUD's icon follows.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

class Character;

class ManagerTime : public engine::Component {
public:
    bool isPaused = false;
    bool isSlowMotionEnabled = false;
    float savedTimeScale = 1.0f;
    float slowMotionDuration = 2.0f;
    float slowMotionSpeed = 0.0f;
    float slowMotionTimeScale = 0.05f;
    float timer = 0.0f;
    // The player's own slow motion, and whether the player switched it on (it then comes back
    // with the next fight after a defeat switched it off).
    bool isSlowMoted = false;
    bool manuallyPressed = false;
    // The player's slow motion has its control once the fight's HUD woke. Before that (the
    // sandbox started at once) nothing restores it, and a throw's short slow motion has nothing
    // to stand aside for and is not shown either.
    bool hasSlowMotionControl = false;

    // Raised with the new state whenever the player's slow motion goes on or off.
    engine::Event<bool> OnSlowMotionChanged;

    void SwitchSlowMotion(bool tappedByPlayer);
    // A fight was loaded: the player's slow motion as the player left it.
    void RestoreSlowMotion();
    void ResetTimeScale();
    void Pause(bool value);
    void EnableSlowMotion(bool isForced, float scale, float duration, float speed);
    void CharacterDeathSlowMotion(Character* character);
    void Loaded();
    // Sets the time scale and says why, for the trace: "slow_motion" (the player's), "defeat"
    // and "slow_motion_effect" (short slow motions and their way back), "pause", "resume",
    // "reset", "scene_loaded", "window", "sandbox", "customization".
    void SetScale(float value, const char* reason);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The short slow motion under way: a defeat's, or another effect's.
    const char* slowMotionReason_ = "slow_motion_effect";
    // What the trace last heard, and why the scale changed since.
    float tracedScale_ = -1.0f;
    const char* pendingReason_ = nullptr;
    engine::SubscriptionId loadedSubscription_ = 0;
    engine::SubscriptionId gemDestroyedSubscription_ = 0;
};

// Sets the host's time scale through its time manager (so the trace says why), or straight when
// there is none.
void SetTimeScale(engine::Host& host, float value, const char* reason);

// Whether the host's time manager holds the game paused (never without one).
bool IsGamePaused(const engine::Host& host);

}  // namespace Brawlmere
