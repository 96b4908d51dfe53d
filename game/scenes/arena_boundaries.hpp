#pragma once
namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace Brawlmere {

class ScreenBoundaries;

// The walls that follow the screen's edges and the floor's collider.
ScreenBoundaries& BuildScreenBoundaries(engine::Host& host, engine::GameObject& floor);

}  // namespace Brawlmere
