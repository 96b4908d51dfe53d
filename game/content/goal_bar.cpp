/*
 * Turns souls and price into a fill fraction and tints both images from one colour.
 */
#include "game/content/goal_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brawlmere {

void GoalBar::Set(float maximum, float value) {
    maxValue_ = std::max(0.0f, maximum);
    value_ = std::clamp(value, 0.0f, maxValue_);
    // A maximum of zero shows a full bar and avoids dividing by it.
    if (fill) fill->fillAmount = maxValue_ > 0.0f ? value_ / maxValue_ : 1.0f;
}

void GoalBar::Tint(engine::Color color) {
    if (fill) fill->color = {color.r, color.g, color.b, 1.0f};
    if (background) background->color = {color.r, color.g, color.b, 0.25f};
}

}  // namespace Brawlmere
