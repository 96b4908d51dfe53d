/*
 * Declares the component that other managers reach through instance; its public fields carry the
 * pause and slow motion state from frame to frame.
 */
#pragma once
// Owns the game's time scale: the player's gameplay speed, pausing and short slow motions.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace Brawlmere {

class Character;

class ManagerTime : public engine::Component {
public:
    static inline ManagerTime* instance = nullptr;

    bool isPaused = false;
    bool isSlowMotionEnabled = false;
    // The scale that ending a pause puts back.
    float savedTimeScale = 1.0f;
    float slowMotionDuration = 2.0f;
    // How much the scale falls per real second on its way to slowMotionTimeScale.
    float slowMotionSpeed = 0.0f;
    float slowMotionTimeScale = 0.05f;
    // Real seconds already spent at the lowered scale.
    float timer = 0.0f;

    void ResetTimeScale();
    void Pause(bool value);
    void EnableSlowMotion(bool isForced, float scale, float duration, float speed);
    void CharacterDeathSlowMotion(Character* character);
    void Loaded();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::SubscriptionId loadedSubscription_ = 0;
    engine::SubscriptionId gemDestroyedSubscription_ = 0;
};

}  // namespace Brawlmere
