#include "game/sandbox/brain_registry.hpp"

#include <algorithm>

namespace Brawlmere {

void BrainRegistry::Add(Brain* brain) {
    brains_.push_back(brain);
}

void BrainRegistry::Remove(Brain* brain) {
    brains_.erase(std::remove(brains_.begin(), brains_.end(), brain), brains_.end());
}

}  // namespace Brawlmere
