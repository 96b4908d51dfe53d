#pragma once
// The game's own name for the host: log prefix, window title, data folder, shipped data.
#include "engine/core/app_identity.hpp"

namespace Brawlmere {

engine::AppIdentity BrawlmereIdentity();
// Sets it; the application does this first, and so do the tests.
void UseBrawlmereIdentity();

}  // namespace Brawlmere
