/*
 * Polls the keys in Update and passes each press to the component that does the work, looked up
 * through the host at that moment. The checks narrow step by step: a player's fight, then the
 * pause state, then whether the matching control is showing.
 */
#include "game/screens/keyboard_controls.hpp"

#include "engine/core/host.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/jump_controls.hpp"
#include "game/screens/ui_gameplay.hpp"

namespace Brawlmere {

// A missing gameplay or scene manager counts as no fight, and a scene still loading is refused
// even if its index is already an arena's.
bool KeyboardControls::InPlayerFight() const {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const ManagerScene* scene = host().Locate<ManagerScene>();
    return gameplay && scene && !gameplay->isDemo && !gameplay->IsSandbox &&
           scene->currentSceneIndex >= BuildIndex::kFirstArena && !scene->isLoading;
}

void KeyboardControls::Update() {
    const engine::Input& input = host().input;
    if (!InPlayerFight()) return;
    const ManagerTime* time = host().Locate<ManagerTime>();
    const bool paused = time && time->isPaused;

    // As the HUD's pause control: only while it shows.
    if (input.GetKeyDown(engine::Key::Escape) && !paused) {
        const UIGameplay* hud = host().Locate<UIGameplay>();
        if (hud && hud->pause && hud->pause->activeInHierarchy())
            if (auto* ui = host().Locate<ManagerUserInterface>()) ui->EnablePauseMenu();
        // Escape ends this frame's handling even when the HUD is hidden, so Space or an arrow
        // pressed in the same frame is dropped.
        return;
    }
    if (paused) return;

    // As the HUD's slow-motion control.
    if (input.GetKeyDown(engine::Key::Space))
        if (const UIGameplay* hud = host().Locate<UIGameplay>())
            if (hud->gameObject().activeInHierarchy())
                if (auto* time = host().Locate<ManagerTime>()) time->SwitchSlowMotion(true);

    // Left wins when both arrows go down in one frame, so one frame gives at most one jump.
    UIControls* controls = host().Locate<UIControls>();
    if (controls && controls->AreJumpButtonsShown()) {
        if (input.GetKeyDown(engine::Key::Left))
            controls->JumpLeft();
        else if (input.GetKeyDown(engine::Key::Right))
            controls->JumpRight();
    }
}

}  // namespace Brawlmere
