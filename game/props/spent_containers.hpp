#pragma once
// The spent containers (casings, shells) that weapons have ejected and that still exist, oldest
// first. Each lies under a Janitor on "Garbage" like any debris; once the Janitor has hidden one
// it is removed, and beyond `kMaxSpentContainers` the oldest goes at once, so a long automatic
// fight keeps a bounded number of bodies whatever the garbage setting. A host service: each host
// counts its own.
#include <cstddef>
#include <deque>

#include "engine/core/handle.hpp"
#include "engine/core/service.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

class Janitor;

class SpentContainers : public engine::Service {
public:
    static constexpr size_t kMaxSpentContainers = 48;

    // The host's, added first when it has none yet.
    static SpentContainers& Of(engine::Host& host);

    // Takes a freshly ejected container (with its Janitor) and clears away what is done.
    void Add(Janitor& container);

private:
    std::deque<engine::Handle<Janitor>> live_;
};

}  // namespace Brawlmere
