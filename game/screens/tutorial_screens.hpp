#pragma once
// The tutorial's screens as a scene file would hold them: a canvas over the fight's HUD with the
// tap blockers, one screen per step and the two pointers, wired to NewTutorial. Its controls are
// named for input scripts: "Tutorial Accept", "Tutorial Decline" on the greeting, "Tutorial Next"
// on every later screen.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

// The tutorial's root under `parent`; active (it listens for every scene load), all of its
// screens hidden.
engine::GameObject& BuildTutorialScreens(engine::Host& host, engine::Transform& parent);

}  // namespace Brawlmere
