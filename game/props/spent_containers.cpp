#include "game/props/spent_containers.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/props/janitor.hpp"

namespace Brawlmere {

namespace {

// Hidden for good: nothing of it is seen or touched any more.
bool Hidden(const Janitor& janitor) {
    return janitor.isStatic() && janitor.isGarbageEnabled;
}

void Remove(Janitor& janitor) {
    janitor.host().Destroy(janitor.gameObject());
}

}  // namespace

SpentContainers& SpentContainers::Of(engine::Host& host) {
    if (auto* containers = host.GetService<SpentContainers>()) return *containers;
    return host.AddService(std::make_unique<SpentContainers>());
}

void SpentContainers::Add(Janitor& container) {
    auto& live = live_;
    // Gone with their scene, or hidden by their Janitor.
    std::erase_if(live, [](const engine::Handle<Janitor>& h) {
        Janitor* janitor = h.get();
        if (!janitor || janitor->gameObject().destroyRequested()) return true;
        if (!Hidden(*janitor)) return false;
        Remove(*janitor);
        return true;
    });
    live.emplace_back(&container);
    while (live.size() > kMaxSpentContainers) {
        if (Janitor* oldest = live.front().get()) Remove(*oldest);
        live.pop_front();
    }
}

}  // namespace Brawlmere
