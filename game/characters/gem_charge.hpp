#pragma once
// The player's gem charge, which lasts for the run of the game (not saved) while the gem object
// is made again with every fight, and the gem's controls while they show in the HUD. One per host,
// given to it by whoever builds the game.
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/service.hpp"

namespace Brawlmere {

struct GemCharge : engine::Service {
    float energy = 0.0f;
    engine::Handle<engine::GameObject> shownControls;
};

}  // namespace Brawlmere
