#pragma once
#include "game/flow/game_start.hpp"

namespace engine {
class Host;
}

namespace Brawlmere {

struct BackdropArt;

// Registers every scene of the game under its build index and name, and the sorting layers;
// the menu makes the game's managers with `start`.
void RegisterScenes(engine::Host& host, const GameStart& start = {});

// Scene builders, one per scene (the arenas share the arena builder, each with its row's
// backdrop).
void BuildStartupScene(engine::Host& host);
void BuildConsentScene(engine::Host& host);
void BuildMenuScene(engine::Host& host, const GameStart& start = {});
void BuildCustomizationArena(engine::Host& host);
void BuildArenaScene(engine::Host& host, const BackdropArt& art);

}  // namespace Brawlmere
