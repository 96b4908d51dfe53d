/*
 * Polls the keyboard once per Update and turns Escape into the pause menu and the left and right
 * arrows into the jump buttons' actions. Nothing is read outside a fight the player takes part in,
 * and the arrows work only while the jump buttons are shown.
 */
#include "game/characters/keyboard_controls.hpp"

#include "engine/core/host.hpp"
#include "game/characters/character.hpp"
#include "game/characters/player.hpp"
#include "game/characters/ui_controls.hpp"
#include "game/flow/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_user_interface.hpp"

namespace Brawlmere {

// A missing manager counts as no fight, so after a true result Update can use the gameplay manager
// without checking it again.
bool KeyboardControls::InPlayerFight() {
    const ManagerGameplay* gameplay = ManagerGameplay::instance;
    const ManagerScene* scene = ManagerScene::instance;
    return gameplay && scene && !gameplay->isDemo && !gameplay->IsSandbox &&
           scene->currentSceneIndex >= BuildIndex::kFirstArena && !scene->isLoading;
}

void KeyboardControls::Update() {
    const engine::Input& input = host().input;
    if (!InPlayerFight()) return;
    const ManagerTime* time = ManagerTime::instance;
    // Without a time manager the game counts as running.
    const bool paused = time && time->isPaused;

    // As the pause control: there while both fighters stand, or in the tutorial.
    if (input.GetKeyDown(engine::Key::Escape) && !paused) {
        const ManagerGameplay* gameplay = ManagerGameplay::instance;
        const Character* left = gameplay->leftCharacter.get();
        const Character* right = gameplay->rightCharacter.get();
        const bool decided = (left && left->isDefeated) || (right && right->isDefeated);
        if (!decided || gameplay->isTutorial)
            if (auto* ui = ManagerUserInterface::instance) ui->EnablePauseMenu();
        // Escape uses up the frame even when the fight is decided and no menu opens, so an arrow
        // pressed in the same frame is ignored.
        return;
    }
    if (paused || !Player::isAllowedToDoAnything) return;

    UIControls* controls = UIControls::instance;
    if (controls && controls->AreJumpButtonsShown()) {
        // Left wins when both arrows go down in the same frame.
        if (input.GetKeyDown(engine::Key::Left))
            controls->JumpLeft();
        else if (input.GetKeyDown(engine::Key::Right))
            controls->JumpRight();
    }
}

}  // namespace Brawlmere
