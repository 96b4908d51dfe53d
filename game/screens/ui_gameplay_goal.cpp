// Where the HUD's goal line learns the current goal: its price, name and category word are kept
// by the goals.
#include "game/content/goal_categories.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/screens/ui_gameplay.hpp"

namespace Brawlmere {

std::optional<UIGameplay::GoalShown> UIGameplay::CurrentGoal(const ManagerContent* content) {
    if (!content || ManagerData::Of(content->host()).goalItemID() < 0) return std::nullopt;
    return GoalShown{content->goalSoulsRequired, content->goalNameToShow, content->goalGroupToShow};
}

std::string UIGameplay::GoalLine(int32_t price, const std::string& name, const std::string& group,
                                 bool russian) {
    return GoalLineText(0, price, name, group, russian ? "Russian" : "English");
}

}  // namespace Brawlmere
