#pragma once
// The menu over the demo fights: the title, Play, Sandbox, the customization entry, the goal
// selection, the arena of the coming fights and Quit; and the goal selection screen it opens.
namespace engine {
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ManagerGameplay;

// Fills the demo menu's canvas.
void BuildMainMenu(engine::Host& host, engine::Transform& menu, ManagerGameplay& gameplay);

// The goal selection screen's canvas under `parent`, hidden until opened.
void BuildGoalSelectionScreen(engine::Host& host, engine::Transform& parent);
// Opens or closes the host's (no effect when it was never built).
void ShowGoalSelection(const engine::Host& host, bool shown);

}  // namespace Brawlmere
