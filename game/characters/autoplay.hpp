#pragma once
// Whether the computer plays the player's own fighter too (--autoplay). Whoever builds the game
// gives it to the host; a host without it leaves the player's fighter to the player.
#include "engine/core/service.hpp"

namespace Brawlmere {

struct Autoplay : engine::Service {
    explicit Autoplay(bool drives) : drivesThePlayer(drives) {}
    bool drivesThePlayer = false;
};

}  // namespace Brawlmere
