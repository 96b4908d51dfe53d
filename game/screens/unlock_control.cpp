/*
 * Shows or hides the unlock button once a frame, after the updates, from the goal and the souls
 * held.
 */
#include "game/screens/unlock_control.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/content/manager_content.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"

namespace Brawlmere {

void UnlockControl::LateUpdate() {
    const ManagerContent* content = host().Locate<ManagerContent>();
    if (!button || !content || !host().Locate<ManagerGameplay>() || PlaysDemo(host())) return;
    // A negative id means no goal, so the button hides whatever price is stored.
    const bool show = content->lastGoalItemID >= 0 &&
                      ManagerData::Of(host()).souls() >= content->goalSoulsRequired;
    if (button->activeSelf() != show) button->SetActive(show);
}

}  // namespace Brawlmere
