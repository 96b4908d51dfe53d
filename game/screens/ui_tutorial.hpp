#pragma once
// Marks the root of the tutorial's screens, so tools and tests find it.
#include "engine/core/component.hpp"

namespace Brawlmere {

class UITutorial : public engine::Component {};

}  // namespace Brawlmere
