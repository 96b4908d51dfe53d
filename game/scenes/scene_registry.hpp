#pragma once
#include "game/flow/game_start.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

// Registers every scene of the game under its build index and name, and the sorting layers;
// the menu makes the game's managers with `start`.
void RegisterScenes(engine::Host& host, const GameStart& start = {});

// Scene builders, one per scene (index 4 to 9 share the arena builder).
void BuildStartupScene(engine::Host& host);
void BuildConsentScene(engine::Host& host);
void BuildMenuScene(engine::Host& host, const GameStart& start = {});
void BuildCustomizationArena(engine::Host& host);
void BuildArenaScene(engine::Host& host, int arenaNumber);

}  // namespace Brawlmere
