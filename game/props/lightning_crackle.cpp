/*
 * Redraws a set of lightning arcs on a countdown, moving each aimed arc's target to a new random
 * point around the core.
 */
#include "game/props/lightning_crackle.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "game/props/lightning_bolt.hpp"

namespace Brawlmere {

void LightningCrackle::Start() {
    Jump();
}

void LightningCrackle::Update() {
    untilJump_ -= host().time.deltaTime;
    if (untilJump_ <= 0.0f) Jump();
}

void LightningCrackle::Jump() {
    untilJump_ = interval;
    engine::Random& random = host().random;
    for (auto& arc : arcs) {
        LightningBolt* bolt = arc.get();
        if (!bolt || !bolt->target) continue;
        const float a = random.Range(0.0f, 6.2831853f);
        // The tip lands between 45 and 100 percent of the radius, so 0.36 to 0.8 at the default.
        const float r = radius * random.Range(0.45f, 1.0f);
        bolt->target->transform().SetLocalPosition({std::cos(a) * r, std::sin(a) * r});
        bolt->Show(random.Value() < 0.8f);
    }
}

}  // namespace Brawlmere
