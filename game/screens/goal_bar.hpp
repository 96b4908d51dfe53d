#pragma once
// The goal bar: how far the player's souls are towards the current goal's price. The fill grows
// from the left in the player's colour over a faint background of the same colour; the value is
// kept within [0, maximum], as a slider keeps it. It redraws itself from the player's souls and the
// goal whenever either changes, and at each fight's load (the player's colour may have changed).
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"

namespace Brawlmere {

class ManagerData;

class GoalBar : public engine::Component {
public:
    engine::Handle<engine::UiImage> fill;
    engine::Handle<engine::UiImage> background;
    engine::Handle<engine::Text> label;  // "souls / price", empty without a goal

    void Set(float maximum, float value);
    void Tint(engine::Color color);
    // Shows the current souls against the current goal's price.
    void Redraw();

    void Awake() override;
    void OnDestroy() override;

    float maxValue() const { return maxValue_; }
    float value() const { return value_; }

private:
    float maxValue_ = 1.0f;
    float value_ = 1.0f;
    engine::Handle<ManagerData> data_;  // whose souls it follows
    engine::SubscriptionId soulsSubscription_ = 0;
    engine::SubscriptionId goalSubscription_ = 0;
    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
