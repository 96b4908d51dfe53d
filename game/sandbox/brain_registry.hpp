#pragma once
// The live sandbox brains, in the order they were made: the zombies hunt them and the sandbox
// screen counts them before a spawn. A brain enters when it wakes and leaves when it goes.
#include <vector>

namespace Brawlmere {

class Brain;

class BrainRegistry {
public:
    static void Add(Brain* brain);
    static void Remove(Brain* brain);
    // For a host dropped without destroying its objects (a benchmark's): none stays behind.
    static void Clear() { brains_.clear(); }
    static const std::vector<Brain*>& Live() { return brains_; }

private:
    static inline std::vector<Brain*> brains_;
};

}  // namespace Brawlmere
