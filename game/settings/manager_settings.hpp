#pragma once
// The one place the game's settings are read: the tuning values, views of the settings kept in
// the save record, and the fetch of the remote configuration document (kept in the host's
// `RemoteSettings`), made afresh whenever the component is created. It registers with its host
// while awake. On its first frame it applies the physics step and the frame-rate target, and
// repairs the talking setting once.
#include <cstddef>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/settings/settings_from_json.hpp"

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

class SaveData;

class ManagerSettings : public engine::Component {
public:
    // Development builds only.
    float timeScaleCheat = 5.0f;
    bool useTimescaleCheat = false;
    bool hideMouseCursor = false;

    // Tuning values.
    static constexpr float garbageLifetime = 1.0f;
    static constexpr float delayAfterGemDestructionBeforeLoadingNextArena = 2.0f;
    static constexpr float minSoundsPitch = 0.95f;
    static constexpr float maxSoundsPitch = 1.15f;
    static constexpr float noOwnerItemShootSelfKnockBackForce = 5.0f;
    static constexpr float characterLimbSpeedToDoDamage = 20.0f;
    static constexpr float characterLimbAdditionalKnockBackForce = 0.0f;
    static constexpr float stuckThrowablesSpreadExplosionForceAfterLimbDestroyed = 5.0f;
    static constexpr engine::Vec2 characterJumpForce{5.0f, 1.0f};
    static constexpr float playerAimingSpeed = 30.0f;
    static constexpr float playerDragDistance = 1.0f;
    static constexpr float playerGrabDamping = 0.1f;
    static constexpr float playerGrabFrequency = 10.0f;
    static constexpr float aiAimingDelayMin = 0.25f;
    static constexpr float aiAimingDelayMax = 1.0f;
    static constexpr float aiAimingSpeed = 5.0f;
    static constexpr float aiMovingSpeed = 30.0f;
    static constexpr float jumpBackForceBeforeRamMove = 5.0f;
    static constexpr float itemDropOnDefeatChance = 0.5f;

    // dB: the record's when the component wakes, then what the audio manager last set.
    float musicVolume = 0.0f;
    float soundsVolume = 0.0f;

    // The settings kept in a host's save record: each reads or writes one field and nothing
    // else. A handle, cheap to copy; it lives no longer than the host.
    class View {
    public:
        explicit View(SaveData& record) : record_(&record) {}

        bool playerAppearsWithRandomUnlockedEquipment() const;
        void playerAppearsWithRandomUnlockedEquipment(bool value) const;
        bool opponentAppearsWithRandomClothesParts() const;
        void opponentAppearsWithRandomClothesParts(bool value) const;
        bool opponentHasSoul() const;
        void opponentHasSoul(bool value) const;
        bool talking() const;
        void talking(bool value) const;
        int opponentSetting() const;
        void opponentSetting(int value) const;
        std::string language() const;  // "" when the record holds none
        void language(std::string value) const;
        bool isShakingEnabled() const;
        void isShakingEnabled(bool value) const;
        bool areSoundsEnabled() const;
        float boundariesBounciness() const;
        void boundariesBounciness(float value) const;
        float projectilesKnockback() const;
        void projectilesKnockback(float value) const;
        int characterLimbHealth() const;
        void characterLimbHealth(int value) const;

    private:
        SaveData* record_;
    };
    // The host's record seen as settings: ManagerSettings::Of(host()).talking().
    static View Of(engine::Host& host);

    // Gives the arena's side walls the bounciness of the settings (also the pause menu's slider).
    static void ApplyWallBounciness(engine::Host& host);

    // This build runs on desktops.
    static constexpr bool isRunningOnMobileDevice() { return false; }

    static constexpr const char* kPhysicsQualityKey = "Physics Quality";
    static constexpr const char* kTalkingIsBackFixKey = "Talking Is Back Fix";
    static constexpr float kDefaultPhysicsStep = 0.01f;
    // The physics quality slider's range: a stored step outside it is not one the player chose.
    static constexpr float kShortestPhysicsStep = 0.005f;
    static constexpr float kLongestPhysicsStep = 0.02f;
    static constexpr int kTargetFrameRate = 60;
    static constexpr std::size_t kMaxRemoteDocumentBytes = 64u * 1024u;

    // The physics step stored under "Physics Quality"; the default when it is absent, and when
    // it is unusable (logged).
    static float StoredPhysicsStep(const engine::PreferenceStore& store);

    // The remote document of the last good fetch, from the keys it was stored under. A missing
    // key gives the default; a stored value the fetch would refuse (out of its range) gives the
    // default too, with a log line.
    static SettingsFromJson StoredSettingsFromJson(const engine::PreferenceStore& store);
    // Marks the talking repair done without running it (an imported backup's own setting).
    static void MarkTalkingRepairDone(engine::PreferenceStore& store);

    // A fetch of the remote document is under way.
    bool isFetchingRemoteSettings() const { return isFetching_; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine FetchRemoteSettings();
    void ApplyRemoteSettings(const std::string& body);

    bool isFetching_ = false;
};

}  // namespace Brawlmere
