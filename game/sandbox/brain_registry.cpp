/*
 * Holds the brains as plain pointers it does not own and finds the nearest by walking the list.
 */
#include "game/sandbox/brain_registry.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/sandbox/brain.hpp"

namespace Brawlmere {

void BrainRegistry::Add(Brain* brain) {
    brains_.push_back(brain);
}

void BrainRegistry::Remove(Brain* brain) {
    // Keeps the order of the rest, which settles ties in ClosestTo; an unknown brain changes
    // nothing.
    brains_.erase(std::remove(brains_.begin(), brains_.end(), brain), brains_.end());
}

Brain* BrainRegistry::ClosestTo(engine::Vec2 from) const {
    Brain* best = nullptr;
    float bestDistance = 0.0f;
    // Strictly nearer wins, so ties keep the registry's order.
    for (Brain* brain : brains_) {
        // A brain stays listed until its OnDestroy, so one already due for destruction is passed
        // over.
        if (!brain || brain->gameObject().destroyRequested()) continue;
        const float d = (brain->transform().position() - from).SqrLength();
        if (!best || d < bestDistance) {
            best = brain;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Brawlmere
