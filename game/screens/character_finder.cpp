/*
 * Works out each frame where a fighter's name tag goes and how far its arrow turns. A position
 * starts as the gem's world point, becomes canvas units, and is then spread from the other tag and
 * kept inside the band by two free functions that hold no state. Place does this once the camera
 * has settled: on the rig's signal when a rig exists, otherwise in LateUpdate. The player's and
 * the opponent's markers each compute both tags from the same inputs and take their own half, so
 * they agree without talking to each other.
 */
#include "game/screens/character_finder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/services/camera_rig.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"

namespace Brawlmere {

// For gems at 100 and 120 with spacing 46 and the player last on the left, the middle is 110 and
// the tags go to 87 and 133. Gems exactly `spacing` apart count as apart and are left alone.
FinderTagsPlacement SpreadFinderTags(float player, float opponent, float spacing,
                                     bool playerWasOnLeft) {
    if (!(std::fabs(player - opponent) < spacing)) return {player, opponent, player < opponent};
    const float middle = (player + opponent) * 0.5f;
    const float side = playerWasOnLeft ? -spacing * 0.5f : spacing * 0.5f;
    return {middle + side, middle - side, playerWasOnLeft};
}

FinderTagsPlacement PlaceFinderTags(float player, float opponent, float spacing,
                                    bool playerWasOnLeft, float lo, float hi) {
    if (hi - lo < spacing) {
        // No room for the band: the tags stay where their gems are, spread as usual.
        return SpreadFinderTags(player, opponent, spacing, playerWasOnLeft);
    }
    // Gems apart keep their order even where the edge brings their tags together.
    const bool apart = !(std::fabs(player - opponent) < spacing);
    // Gems are pulled into the band before they are spread, so the pair is centred near the edge
    // and not out where the gems are. With lo 60, hi 400 and gems at 50 and 70, the clamped 60 and
    // 70 spread to 42 and 88, and the shift of 18 below gives 60 and 106.
    FinderTagsPlacement placed =
        SpreadFinderTags(std::clamp(player, lo, hi), std::clamp(opponent, lo, hi), spacing,
                         apart ? player < opponent : playerWasOnLeft);
    const float low = std::min(placed.player, placed.opponent);
    const float high = std::max(placed.player, placed.opponent);
    // One shift is enough: the band is at least `spacing` wide here, so a pair moved in from one
    // edge cannot pass the other.
    const float shift = low < lo ? lo - low : (high > hi ? hi - high : 0.0f);
    placed.player += shift;
    placed.opponent += shift;
    return placed;
}

void CharacterFinder::Awake() {
    // Placed for the camera as it is drawn: where a rig moves it, after the rig.
    if (auto* rig = host().GetService<engine::CameraRig>()) {
        followsRig_ = true;
        // The callback tests for an enabled marker itself, so a signal from the rig does not show
        // the tag of one that is switched off.
        rig->cameraPlaced.Subscribe(*this, [this] {
            if (isActiveAndEnabled()) Place();
        });
    }
}

void CharacterFinder::ShowTag(bool show) {
    if (name && name->gameObject().activeSelf() != show) name->gameObject().SetActive(show);
}

void CharacterFinder::LateUpdate() {
    if (!followsRig_) Place();
}

void CharacterFinder::Place() {
    const int index = CurrentSceneIndex(host());
    // Outside the arenas the tag is left as it is, neither moved nor hidden.
    if (index < BuildIndex::kFirstArena) return;
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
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
            arrow->color = ManagerData::Of(host()).color();
        } else if (character->gem) {
            if (const auto* stone =
                    character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
                arrow->color = stone->color;
        }
    }
    const engine::Camera* camera = engine::Camera::main(host());
    // Checked after the arrow is coloured, so the colour stays current even while the tag is
    // hidden.
    if (character->isDefeated || !character->gem || !camera || !canvas || !name) {
        ShowTag(false);
        return;
    }
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    // Screen pixels divided by this give canvas units: 1920 pixels at a scale of 1.5 are 1280
    // units. The zero check below protects that division.
    const float scale = canvas->ScaleFactorFor(screen);
    if (scale <= 0.0f) return;
    const auto onCanvas = [&](const Character& c) {
        return camera->WorldToScreenPoint(c.gem->position()) * (1.0f / scale);
    };
    const engine::Vec2 gem = onCanvas(*character);
    const float lo = cornerClearance;
    const float hi = screen.x / scale - cornerClearance;
    // The answer when the other fighter has no tag to avoid. The width test also keeps lo below
    // hi, which std::clamp requires.
    float x = hi - lo >= kTagSpacing ? std::clamp(gem.x, lo, hi) : gem.x;
    const Character* other = isPlayerFinder ? right : left;
    if (!other->isDefeated && other->gem) {
        const float otherX = onCanvas(*other).x;
        // The player always goes first, whichever marker is asking; swapping the arguments in one
        // branch would make the two markers disagree about sides.
        const FinderTagsPlacement placed =
            isPlayerFinder ? PlaceFinderTags(gem.x, otherX, kTagSpacing, playerTagOnLeft_, lo, hi)
                           : PlaceFinderTags(otherX, gem.x, kTagSpacing, playerTagOnLeft_, lo, hi);
        playerTagOnLeft_ = placed.playerOnLeft;
        x = isPlayerFinder ? placed.player : placed.opponent;
    }
    // The tag hangs from the marker's left edge, which sits at the canvas's left.
    name->anchoredPosition.x = x;
    // Moved aside, the arrow turns to point up at its own fighter's gem still.
    float angle = 0.0f;
    // An exact comparison works because a tag that was neither clamped nor spread carries gem.x
    // through unchanged.
    if (x != gem.x) {
        const engine::Vec2 tag = name->Layout().toScreen.Apply({0.0f, 0.0f}) * (1.0f / scale);
        // A tag 23 units right of its gem and 23 below it gives 45 degrees. The height is held to
        // at least 1, so the arrow never turns as far as sideways, even with the gem level with
        // the tag or under it.
        angle = std::atan2(tag.x - gem.x, std::max(gem.y - tag.y, 1.0f)) * engine::kRad2Deg;
    }
    // Runs with an angle of zero too, which straightens an arrow that was turned the frame before.
    for (engine::RectTransform* turned :
         {arrow ? arrow->rectTransform() : nullptr, arrowShadow.get()})
        if (turned) turned->transform().SetLocalRotation(angle);
    ShowTag(true);
}

}  // namespace Brawlmere
