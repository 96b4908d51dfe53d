#pragma once
// The spent containers (casings, shells) that weapons have ejected and that still exist, oldest
// first. Each lies under a Janitor on "Garbage" like any debris; once the Janitor has hidden one
// it is removed, and beyond `kMaxSpentContainers` the oldest goes at once, so a long automatic
// fight keeps a bounded number of bodies whatever the garbage setting.
#include <cstddef>
#include <deque>

#include "engine/core/handle.hpp"

namespace Brawlmere {

class Janitor;

class SpentContainers {
public:
    static constexpr size_t kMaxSpentContainers = 48;

    // Takes a freshly ejected container (with its Janitor) and clears away what is done.
    static void Add(Janitor& container);

private:
    static std::deque<engine::Handle<Janitor>>& Live();
};

}  // namespace Brawlmere
