#pragma once
namespace engine {
class Host;
}

namespace Brawlmere {

// Registers every scene of the game under its build index and name, and the sorting layers.
void RegisterScenes(engine::Host& host);

// Scene builders, one per scene (index 4 to 9 share the arena builder).
void BuildStartupScene(engine::Host& host);
void BuildConsentScene(engine::Host& host);
void BuildMenuScene(engine::Host& host);
void BuildCustomizationArena(engine::Host& host);
void BuildArenaScene(engine::Host& host, int arenaNumber);

}  // namespace Brawlmere
