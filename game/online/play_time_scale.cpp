/*
 * Sends a new time scale to the clock, or to the saved value of whatever holds the game still.
 */
#include "game/online/play_time_scale.hpp"

#include "engine/core/host.hpp"
#include "game/flow/manager_time.hpp"
#include "game/screens/internet_connection_window.hpp"

namespace Brawlmere {

void SetPlayTimeScale(engine::Host& host, float scale) {
    bool held = false;
    if (auto* time = host.Locate<ManagerTime>(); time && time->isPaused) {
        time->savedTimeScale = scale;
        held = true;
    }
    // Only a shown window is found.
    if (auto* window = host.FindObjectOfType<InternetConnectionWindow>()) {
        // Both checks run: the pause and the window can overlap, and each keeps its own copy.
        window->savedTimeScale = scale;
        held = true;
    }
    if (!held) host.time.timeScale = scale;
}

}  // namespace Brawlmere
