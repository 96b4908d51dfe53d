#pragma once
// The fight's heads-up display: the player's souls beside the gem icon, the line naming the next
// unlock, the pause control, the manual slow-motion control, the gem pointers and the characters
// finder. It lives under the gameplay UI root, which the gameplay manager shows for player fights.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Graphic;
class Text;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class Character;
class Gem;
class ManagerContent;

class UIGameplay : public engine::Component {
public:
    engine::Handle<engine::GameObject> charactersFinder;
    engine::Color disabledManualSlowmotionColor{1.0f, 1.0f, 1.0f, 0.35f};
    engine::Handle<engine::GameObject> gem;
    engine::Handle<engine::UiImage> gemIcon;
    engine::Handle<engine::UiImage> gemFill;
    engine::Handle<engine::UiImage> playerGemPointer;
    engine::Handle<engine::UiImage> playerPointerShadow;
    engine::Handle<engine::UiImage> AIGemPointer;
    engine::Handle<engine::UiImage> aiPointerShadow;
    engine::Handle<engine::GameObject> goalMessage;
    engine::Handle<engine::GameObject> goalResetButton;
    engine::Handle<engine::GameObject> slowMotionField;
    engine::Handle<engine::UiImage> manualSlowMotionIcon;
    // The ring round the souls counter, in the player's colour.
    engine::Handle<engine::Graphic> outline;
    engine::Handle<engine::GameObject> pause;
    engine::Handle<engine::Text> souls;
    engine::Handle<engine::Text> goal;
    engine::Handle<engine::Text> goalDescription;

    // A fight was loaded: the time manager brings back the player's slow motion.
    void Loaded();
    // Puts the character's gem picture into its pointer and the pointer's shadow; false while it
    // has no gem to show.
    bool ShowGemOnPointers(const Character& character);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The goal line for a goal of price `price` named `name` in the category `group`.
    static std::string GoalLine(int32_t price, const std::string& name, const std::string& group,
                                bool russian);

    // What the goal line shows for the catalogue's current goal (its price, name and category
    // word), or nothing while the unlocks have no goal to show (or there is no catalogue).
    struct GoalShown {
        int32_t price = 0;
        std::string name;
        std::string group;
    };
    static std::optional<GoalShown> CurrentGoal(const ManagerContent* content);

private:
    // The gem's icon and its charge as the gem eases it (read each frame).
    void ShowGem(const Gem& shown);
    void ShowGemCharge();
    void ShowSouls();
    void UpdateGoalLine();
    void UpdatePauseControl();
    // The hourglass is bright while the player's slow motion is on.
    void TintSlowMotionIcon(bool on);

    engine::SubscriptionId loadedSubscription_ = 0;
    engine::SubscriptionId slowMotionSubscription_ = 0;
    engine::SubscriptionId gemPointerSubscription_ = 0;
    engine::SubscriptionId gemShownSubscription_ = 0;
    engine::SubscriptionId gemFullSubscription_ = 0;
};

}  // namespace Brawlmere
