/*
 * Turns by unscaled frame time, so a time scale of zero doesn't stop it; fmod wraps the angle,
 * -358 less 4.5 becoming -2.5.
 */
#include "game/screens/progress_spinner.hpp"

#include <cmath>

#include "engine/core/host.hpp"

namespace Brawlmere {

void ProgressSpinner::Update() {
    auto& t = transform();
    t.SetLocalRotation(
        std::fmod(t.localRotation() + degreesPerSecond * host().time.unscaledDeltaTime, 360.0f));
}

}  // namespace Brawlmere
