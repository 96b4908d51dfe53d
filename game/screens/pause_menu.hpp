#pragma once
// The pause screen's objects: the main card, the gameplay and game settings panels and the
// credits, wired to UIPause. Built hidden; the scene flow shows it when the game pauses.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

// The "Pause UI" root under `parent`, inactive.
engine::GameObject& BuildPauseMenu(engine::Host& host, engine::Transform& parent);

}  // namespace Brawlmere
