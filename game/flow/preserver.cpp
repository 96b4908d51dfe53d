/*
 * Marks its object during Awake, ahead of the next scene change.
 */
#include "game/flow/preserver.hpp"

#include "engine/core/host.hpp"

namespace Brawlmere {

void Preserver::Awake() { host().DontDestroyOnLoad(gameObject()); }

}  // namespace Brawlmere
