#pragma once
// The flash on a gem holder when a soul reaches it: the holder's animator plays "Blink" on its
// child "Gem Blink", which swells and fades out over the gem.
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace Brawlmere {

// Gives a gem holder its "Gem Blink" child (drawn at `sortingOrder` of `sortingLayer`) and the
// animator with the states "Idle" and "Blink".
void AddGemBlink(engine::GameObject& holder, std::string_view sortingLayer, int sortingOrder);

}  // namespace Brawlmere
