// Where the HUD's goal line learns the current goal. The goal itself (its price, name and
// category word) belongs to the unlocks; until they keep one, there is no goal to name and the
// line stays empty and hidden.
#include "game/content/ui_gameplay.hpp"

namespace Brawlmere {

std::optional<UIGameplay::GoalShown> UIGameplay::CurrentGoal() {
    return std::nullopt;
}

}  // namespace Brawlmere
