#pragma once
// The new player's guided first fight: explanation screens over a real fight in the first
// arena, taps blocked except where the player has to act, both fighters nearly unbreakable and
// the opponent still until the last exercise, a real fight against a fragile opponent at the
// end. The gameplay manager decides when it runs (isTutorial); this runs the sequence.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Brawlmere {

class Character;

class NewTutorial : public engine::Component {
public:
    // The steps of the sequence, 0 to kLastStep; the exercises and the fight stand at fixed steps.
    static constexpr int kLastStep = 12;
    static constexpr int kShootingStep = 2;
    static constexpr int kDroppingStep = 4;
    static constexpr int kAnyTapStep = 6;
    static constexpr int kFightStep = 7;
    static constexpr int kUnlocksStep = 11;
    // Limbs that no exercise can break, and the opponent's limbs for the final fight.
    static constexpr float kUnbreakableHealth = 100000.0f;
    static constexpr float kFightHealth = 5.0f;

    engine::Handle<engine::GameObject> tapBlockLeftSideOfScreen;
    engine::Handle<engine::GameObject> tapBlockOverlay;
    engine::Handle<engine::GameObject> tapBlockScreen;
    std::vector<engine::Handle<engine::GameObject>> tutorialScreens;  // one per step
    int32_t step = 0;
    engine::Handle<engine::GameObject> opponentPointer;
    engine::Handle<engine::GameObject> playerPointer;
    bool aiHealthChangedToNormal = false;
    bool aiCanMove = false;
    // The unlocks screen shows one of these: the usual one, or the one for a player who has
    // unlocked everything there is.
    engine::Handle<engine::GameObject> unlocksCard;
    engine::Handle<engine::GameObject> everythingUnlockedCard;
    // The canvas the pointers stand on (screen pixels to its units).
    engine::Handle<engine::Canvas> canvas;

    void Loaded();
    void AgreeToTutorial();
    void DeclineTutorial();
    void NextStep(float delay);
    engine::Routine DelayedStep(float delay);
    void CloseScreen();
    void ChangePlayerHealth(float health);
    void ChangeOpponentHealth(float health);
    // The step-6 screen's own button: the tap that dismisses it.
    void DismissAnyTapScreen();

    // The sequence is on screen (a greeting or a later step), in an arena of a tutorial fight.
    bool IsRunning() const { return running_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowOnly(int screen);
    void HideEverything();
    void Show(const engine::Handle<engine::GameObject>& object, bool show);
    bool ScreenShown(int screen) const;
    void ShowStep();
    void End(bool declined);
    void KeepTheHudControls();
    void PlacePointer(const engine::Handle<engine::GameObject>& pointer,
                      const Character* character);
    // The exercise of dropping the weapons is done: the first weapon comes back for the shooting
    // the later screens talk about.
    void GiveTheFirstWeaponBack();
    bool AnyKeyOrTouch() const;
    static void SetHealth(Character* character, float health);

    bool running_ = false;
    int shownStep_ = -1;
    int64_t shownFrame_ = -1;
    engine::RoutineId delayedStep_ = 0;
    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
