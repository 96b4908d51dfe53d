#pragma once
// What the gameplay manager puts into a freshly loaded arena besides the fighters: the
// breakable props of the catalogue, the fighters' speech bubbles, and on request the gift gem.
#include "game/templates/template_registry.hpp"

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace Brawlmere {

class Character;

// With the player's destructibles option on and at least one unlocked prop in the catalogue:
// four draws of one in two, each placing a random prop, unrotated, at height `floorY` + 0.1 —
// left of the left fighter, right of the right one, and twice between them (fighters at ±d).
void ScatterDestructibles(engine::Host& host, float d, float floorY);

// A speech bubble above the fighter's head (nothing for none).
void GiveSpeechBubble(engine::Host& host, Character* character);

// The gift gem (`prefab`, or the registered one when none), entering from the left or the
// right edge (one in two).
engine::GameObject* SpawnGiftGem(engine::Host& host, const TemplateRef& prefab = nullptr);

}  // namespace Brawlmere
