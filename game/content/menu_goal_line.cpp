/*
 * Fetches the goal line on each LateUpdate and assigns it only when it differs.
 */
#include "game/content/menu_goal_line.hpp"

#include "game/content/manager_content.hpp"

namespace Brawlmere {

void MenuGoalLine::LateUpdate() {
    if (!text) return;
    std::string line = ManagerContent::GoalLine();
    if (text->text != line) text->text = std::move(line);
}

}  // namespace Brawlmere
