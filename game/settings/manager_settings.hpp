#pragma once
// The game's tuning values and the current remote configuration document, class-wide.
#include "engine/core/math.hpp"
#include "game/settings/settings_from_json.hpp"

namespace Brawlmere {

class ManagerSettings {
public:
    static inline SettingsFromJson SettingsFromRemoteJson{};

    static inline float garbageLifetime = 1.0f;
    static inline float delayAfterGemDestructionBeforeLoadingNextArena = 2.0f;
    static inline float musicVolume = 0.0f;
    static inline float soundsVolume = 0.0f;
    static inline float minSoundsPitch = 0.95f;
    static inline float maxSoundsPitch = 1.15f;
    static inline float noOwnerItemShootSelfKnockBackForce = 5.0f;
    static inline float characterLimbSpeedToDoDamage = 20.0f;
    static inline float characterLimbAdditionalKnockBackForce = 0.0f;
    static inline float stuckThrowablesSpreadExplosionForceAfterLimbDestroyed = 5.0f;
    static inline engine::Vec2 characterJumpForce{5.0f, 1.0f};
    static inline float playerAimingSpeed = 30.0f;
    static inline float playerDragDistance = 1.0f;
    static inline float playerGrabDamping = 0.1f;
    static inline float playerGrabFrequency = 10.0f;
    static inline float aiAimingDelayMin = 0.25f;
    static inline float aiAimingDelayMax = 1.0f;
    static inline float aiAimingSpeed = 5.0f;
    static inline float aiMovingSpeed = 30.0f;
    static inline float jumpBackForceBeforeRamMove = 5.0f;
    static inline float itemDropOnDefeatChance = 0.5f;
};

}  // namespace Brawlmere
