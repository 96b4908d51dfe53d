#pragma once
// Tints a picture in the player's colour (or darker), and on the computer opponent's fighter in
// that fighter's gem colour instead.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class Character;

class ColorLogoGem : public engine::Component {
public:
    engine::Color dataColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::UiImage* image = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* aiGemSpriteRenderer = nullptr;
    // The computer's fighter above the object, if it belongs to one.
    Character* ai = nullptr;
    float darkValue = 0.2f;
    bool makeDarker = false;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Brawlmere
