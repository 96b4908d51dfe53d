#pragma once
// The touch controls of a fight over the arena: the two jump buttons and the on-screen joystick.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ManagerInput;

// Builds the controls' canvas under `parent` and hands the joystick to `input`; returns the
// canvas's object (the controls root of the UI manager).
engine::GameObject& BuildControlsUi(engine::Host& host, engine::Transform& parent,
                                    ManagerInput& input);

}  // namespace Brawlmere
