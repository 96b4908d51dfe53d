/*
 * Polls the content manager in each LateUpdate and rewrites the text only when the line differs;
 * without a manager the text empties.
 */
#include "game/screens/menu_goal_line.hpp"

#include "engine/core/host.hpp"
#include "game/content/manager_content.hpp"

namespace Brawlmere {

void MenuGoalLine::LateUpdate() {
    if (!text) return;
    const ManagerContent* content = host().Locate<ManagerContent>();
    std::string line = content ? content->GoalLine() : std::string();
    if (text->text != line) text->text = std::move(line);
}

}  // namespace Brawlmere
