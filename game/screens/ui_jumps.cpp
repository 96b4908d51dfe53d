/*
 * Turns a press of either extra button into one jump of the player's character, hiding both
 * buttons first so that neither can be pressed again.
 */
#include "game/screens/ui_jumps.hpp"

#include "engine/core/game_object.hpp"
#include "game/characters/character.hpp"
#include "game/screens/jump_controls.hpp"

namespace Brawlmere {

void UIJumps::Update() {
    const Character* character = UIControls::PlayerCharacter(host());
    if (character && character->isRagdoll) gameObject().SetActive(false);
}

void UIJumps::HideButtons() {
    // Either handle may be unassigned and is then skipped.
    if (button1) button1->SetActive(false);
    if (button2) button2->SetActive(false);
}

void UIJumps::JumpLeft() {
    HideButtons();
    UIControls::JumpThePlayer(host(), true);
}

void UIJumps::JumpRight() {
    HideButtons();
    UIControls::JumpThePlayer(host(), false);
}

}  // namespace Brawlmere
