#pragma once
// A marker under a fighter: its name tag follows the fighter's gem across the screen at the
// marker's own height, its arrow in the fighter's colour. Hidden once the fighter is defeated.
// When the two fighters stand or lie close, the two tags make room for each other, side by side,
// each arrow turned toward its own fighter's gem.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Canvas;
class RectTransform;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class Character;

struct FinderTagsPlacement {
    float player = 0.0f;    // the player's tag's x
    float opponent = 0.0f;  // the opponent's tag's x
    bool playerOnLeft = true;
};

// Where the two tags go for gems at the screen x `player` and `opponent` (canvas units): where
// they are, or, closer than `spacing`, spread to `spacing` apart about their middle. The side
// each takes is the one it had when they were last apart (`playerWasOnLeft`), so the tags never
// jump across each other while the fighters tangle.
FinderTagsPlacement SpreadFinderTags(float player, float opponent, float spacing,
                                     bool playerWasOnLeft);

// The same, kept within [lo, hi] (the band between the jump buttons): gems beyond it bring their
// tags to its edge, and a pair spread past an edge moves inward together, still `spacing` apart.
FinderTagsPlacement PlaceFinderTags(float player, float opponent, float spacing,
                                    bool playerWasOnLeft, float lo, float hi);

class CharacterFinder : public engine::Component {
public:
    // Tag centres at least this far apart (canvas units): the tag's width and a gap.
    static constexpr float kTagSpacing = 46.0f;

    engine::Handle<engine::UiImage> arrow;
    engine::Handle<engine::RectTransform> arrowShadow;  // turned with the arrow
    engine::Handle<Character> character;
    bool isPlayerFinder = true;
    // Canvas units kept free at each side of the tags' row: the jump buttons stand in the bottom
    // corners at the same height.
    float cornerClearance = 0.0f;
    engine::Handle<engine::RectTransform> name;  // the name tag that moves
    engine::Handle<engine::Canvas> canvas;

    void Awake() override;
    void LateUpdate() override;

private:
    void Place();
    void ShowTag(bool show);

    bool followsRig_ = false;
    // Both markers keep the same memory, since they see the same two fighters every frame.
    bool playerTagOnLeft_ = true;
};

}  // namespace Brawlmere
