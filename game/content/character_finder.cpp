/*
 * Keeps one fighter's marker in step with the fight. Each late update picks the left or right
 * fighter, colours the arrow, and then either hides the name tag or moves it to the gem's
 * horizontal place on the canvas. The fighter is chosen anew every frame, so a new fight needs no
 * reset here.
 */
#include "game/content/character_finder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"

namespace Brawlmere {

void CharacterFinder::Awake() {
    instance = this;
}

void CharacterFinder::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CharacterFinder::ShowTag(bool show) {
    // Touches the object only when its state would change, so this can be called every frame.
    if (name && name->gameObject().activeSelf() != show) name->gameObject().SetActive(show);
}

// Runs after the ordinary updates, so the tag follows the position the gem has reached in this
// frame.
void CharacterFinder::LateUpdate() {
    const int index = ManagerScene::instance ? ManagerScene::instance->currentSceneIndex : -1;
    // Outside the arenas nothing is touched, and the tag stays as it was.
    if (index < BuildIndex::kFirstArena) return;
    const ManagerGameplay* gameplay = ManagerGameplay::instance;
    Character* left = gameplay ? gameplay->leftCharacter.get() : nullptr;
    Character* right = gameplay ? gameplay->rightCharacter.get() : nullptr;
    // A fight of the player against the computer; the sandbox's lone fighter gets no markers.
    if (!left || !right || !left->isPlayer) {
        ShowTag(false);
        return;
    }
    character = isPlayerFinder ? left : right;
    if (arrow) {
        if (isPlayerFinder) {
            arrow->color = ManagerData::color();
        } else if (character->gem) {
            // The opponent's arrow copies the colour of its gem's sprite; without a gem or a
            // sprite the arrow keeps its last colour.
            if (const auto* stone =
                    character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
                arrow->color = stone->color;
        }
    }
    const engine::Camera* camera = engine::Camera::main(host());
    if (character->isDefeated || !character->gem || !camera || !canvas || !name) {
        ShowTag(false);
        return;
    }
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    const float scale = canvas->ScaleFactorFor(screen);
    // Guards the division below.
    if (scale <= 0.0f) return;
    // Screen pixels become canvas units: a gem at pixel 960 with a scale factor of 2 gives 480.
    // Only x is used, so the tag keeps its own height.
    const float x = camera->WorldToScreenPoint(character->gem->position()).x / scale;
    // The tag hangs from the marker's left edge, which sits at the canvas's left.
    name->anchoredPosition.x = x;
    // Shown only after the move, so it does not appear at an old place first.
    ShowTag(true);
}

}  // namespace Brawlmere
