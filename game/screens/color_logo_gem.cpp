/*
 * Paints a picture from the player's colour each time that colour changes, while a sprite on the
 * computer's fighter is then matched to the gem on that fighter.
 */
#include "game/screens/color_logo_gem.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/content/manager_data.hpp"

namespace Brawlmere {

void ColorLogoGem::Start() {
    image = gameObject().GetComponent<engine::UiImage>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    Character* owner = gameObject().GetComponentInParent<Character>();
    // Stays null both without a fighter above and on the player's own, which switches the gem
    // matching off.
    ai = owner && !owner->isPlayer ? owner : nullptr;
    aiGemSpriteRenderer =
        ai && ai->gem ? ai->gem->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

void ColorLogoGem::LateUpdate() {
    const engine::Color color = ManagerData::Of(host()).color();
    // dataColor starts as transparent black, so the first pass already sees a change and paints
    // any visible colour.
    if (dataColor != color) {
        dataColor = color;
        // When darker, a red of 0.8 becomes 0.6.
        if (image)
            image->color = makeDarker ? engine::Color{color.r - darkValue, color.g - darkValue,
                                                      color.b - darkValue, 1.0f}
                                      : color;
        if (spriteRenderer) spriteRenderer->color = dataColor;
    }
    // On the opponent the picture wears the opponent's gem colour.
    if (ai && spriteRenderer && aiGemSpriteRenderer &&
        spriteRenderer->color != aiGemSpriteRenderer->color)
        spriteRenderer->color = aiGemSpriteRenderer->color;
}

}  // namespace Brawlmere
