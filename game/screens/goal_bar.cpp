/*
 * Draws the player's progress towards the current goal as a bar with a label. Changes of souls or
 * goal, and scene loads outside the demo, all end in Redraw, which reads the current values
 * afresh, so the events need to carry no data.
 */
#include "game/screens/goal_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/host.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"

namespace Brawlmere {

void GoalBar::Set(float maximum, float value) {
    // The floor of zero keeps the clamp's bounds in order. For a price of 200, 50 souls fill 0.25
    // and 300 souls fill 1; a price of zero counts as full, which also avoids dividing by zero.
    maxValue_ = std::max(0.0f, maximum);
    value_ = std::clamp(value, 0.0f, maxValue_);
    if (fill) fill->fillAmount = maxValue_ > 0.0f ? value_ / maxValue_ : 1.0f;
}

void GoalBar::Tint(engine::Color color) {
    if (fill) fill->color = {color.r, color.g, color.b, 1.0f};
    if (background) background->color = {color.r, color.g, color.b, 0.25f};
}

// From its first showing on it follows the souls and the goal, shown or not.
void GoalBar::Awake() {
    data_ = host().Locate<ManagerData>();
    if (data_) soulsSubscription_ = data_->OnSoulsChanged.Subscribe([this] { Redraw(); });
    if (auto* content = host().Locate<ManagerContent>())
        goalSubscription_ = content->OnGoalChanged.Subscribe([this] { Redraw(); });
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] {
            if (!PlaysDemo(host())) Redraw();
        });
    Redraw();
}

void GoalBar::OnDestroy() {
    if (data_) data_->OnSoulsChanged.Unsubscribe(soulsSubscription_);
    if (auto* content = host().Locate<ManagerContent>())
        content->OnGoalChanged.Unsubscribe(goalSubscription_);
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void GoalBar::Redraw() {
    // A negative id means no goal: the bar is then full and its label empty.
    const bool hasGoal = ManagerData::Of(host()).goalItemID() >= 0;
    const ManagerContent* content = host().Locate<ManagerContent>();
    const int32_t price = content ? content->goalSoulsRequired : 0;
    // The label shows the unclamped count, so 300 souls for a price of 200 read "300 / 200" beside
    // a full bar.
    const int32_t souls = ManagerData::Of(host()).souls();
    if (hasGoal)
        Set(static_cast<float>(price), static_cast<float>(souls));
    else
        Set(1.0f, 1.0f);
    Tint(ManagerData::Of(host()).color());
    if (label)
        label->text = hasGoal ? std::to_string(std::max(0, souls)) + " / " + std::to_string(price)
                              : std::string();
}

}  // namespace Brawlmere
