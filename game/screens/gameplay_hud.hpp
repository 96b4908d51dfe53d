#pragma once
// The fight's HUD as a scene file would hold it: a canvas (hidden until a player fight) with the
// souls counter and gem, the goal line, the pause and slow-motion controls, the gem pointers and
// the characters finder, wired to their components.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

// The gameplay UI root, hidden, under `parent`.
engine::GameObject& BuildGameplayHud(engine::Host& host, engine::Transform& parent);

}  // namespace Brawlmere
