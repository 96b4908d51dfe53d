#pragma once
// The cloud panel (over the pause menu) and the restart notice a cloud load shows, wired to
// ManagerCloudSave.
namespace engine {
class GameObject;
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

// Builds both, hidden: the panel inside the pause menu, the notice under `parent`; returns the
// restart notice (the UI roots' pleaseRestartUI).
engine::GameObject& BuildCloudPanel(engine::Host& host, engine::Transform& pauseMenu,
                                    engine::Transform& parent);
// Opens the panel and checks the cloud (the pause menu's Cloud Save).
void OpenCloudPanel(engine::Host& host);

}  // namespace Brawlmere
