#include "game/flow/manager_user_interface.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/canvas.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"

namespace Brawlmere {

namespace {
// An empty handle is skipped, so a root that is not set needs no check by the caller.
void Show(const engine::Handle<engine::GameObject>& root, bool show) {
    if (root) root->SetActive(show);
}
}  // namespace

void ManagerUserInterface::Awake() {
    host().Register(*this);
}

void ManagerUserInterface::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Loaded(); });
}

void ManagerUserInterface::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void ManagerUserInterface::OnDestroy() {
    host().Unregister(*this);
}

void ManagerUserInterface::Loaded() {
    // Offline play only so far: the pause menu never stays open across a load.
    Show(uiPause, false);
    Show(uiUnlocks, false);
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const bool demo = gameplay && gameplay->isDemo;
    Show(uiDemo, demo);
    // The HUD is set for every scene, hidden too: a screen that showed it again on its way out
    // (the customization screen) or a fight left for the menu must not leave it over the demo.
    // The sandbox shows its own screen instead of the fight's.
    const int index = CurrentSceneIndex(host());
    const bool sandbox = gameplay && gameplay->IsSandbox;
    Show(uiGameplay, !demo && !sandbox && index >= BuildIndex::kFirstArena);
}

void ManagerUserInterface::EnablePauseMenu() {
    Show(uiPause, true);
    if (auto* time = host().Locate<ManagerTime>()) time->Pause(true);
}

void ManagerUserInterface::HidePauseMenu() {
    if (!uiPause || !uiPause->activeSelf()) return;
    Show(uiPause, false);
    if (auto* time = host().Locate<ManagerTime>()) time->Pause(false);
}

void ManagerUserInterface::HideDemoMenu() {
    if (!uiDemo) return;
    // Gives up the 32766 that ManagerScene assigns after a demo fade.
    if (auto* canvas = uiDemo->GetComponent<engine::Canvas>()) canvas->sortingOrder = 32765;
    uiDemo->SetActive(false);
}

void ManagerUserInterface::ShowGameplayHud(bool show) {
    Show(uiGameplay, show);
}

void ManagerUserInterface::ShowSandbox(bool show) {
    Show(uiSandbox, show);
}

}  // namespace Brawlmere
