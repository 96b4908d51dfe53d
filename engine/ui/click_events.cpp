/*
 * Finds the host's ClickEvents service, adding one on the first request so later callers share it.
 */
#include "engine/ui/click_events.hpp"

#include <memory>

#include "engine/core/host.hpp"

namespace engine {

ClickEvents& ClickEvents::Of(Host& host) {
    if (auto* events = host.GetService<ClickEvents>()) return *events;
    return host.AddService(std::make_unique<ClickEvents>());
}

}  // namespace engine
