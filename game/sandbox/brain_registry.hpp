#pragma once
// The sandbox's live population: the brains in the order they were made (the zombies hunt them)
// and how many zombies stand, which the sandbox screen counts before a spawn. A brain enters
// when it wakes and leaves when it goes; a zombie counts from its start until it goes. One per
// host, given to it by whoever builds the game.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/service.hpp"

namespace Brawlmere {

class Brain;

class BrainRegistry : public engine::Service {
public:
    void Add(Brain* brain);
    void Remove(Brain* brain);
    const std::vector<Brain*>& Live() const { return brains_; }
    // The live brain nearest to `from`; of brains at the same distance, the one made first.
    // Null when there is none.
    Brain* ClosestTo(engine::Vec2 from) const;

    void ZombieCame() { ++liveZombies_; }
    void ZombieWent() { --liveZombies_; }
    int LiveZombies() const { return liveZombies_; }

private:
    std::vector<Brain*> brains_;
    int liveZombies_ = 0;
};

}  // namespace Brawlmere
