/*
 * Places the pointer anew on each LateUpdate from the tracked fighter's gem. The gem's world
 * position becomes screen pixels, PlaceGemPointer turns those into a visible flag, an edge
 * position and an angle, and the position is then converted to canvas units. The placement is
 * cleared first, so when the fighter, gem, camera or canvas is missing, placement() reports the
 * pointer as hidden too.
 */
#include "game/content/gem_pointer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"

namespace Brawlmere {

GemPointerPlacement PlaceGemPointer(engine::Vec2 gemScreen, engine::Vec2 screenSize, float inset) {
    GemPointerPlacement p;
    const bool onScreen = gemScreen.x >= 0.0f && gemScreen.x <= screenSize.x &&
                          gemScreen.y >= 0.0f && gemScreen.y <= screenSize.y;
    // A position that is not finite gives no direction to point in, so it hides the pointer just
    // as a gem on screen does.
    if (onScreen || !std::isfinite(gemScreen.x) || !std::isfinite(gemScreen.y)) return p;
    p.visible = true;
    // Along the line from the centre to the gem, stopped by the inset rectangle, so the pointer
    // shows where the gem lies, not merely which edge it left by.
    const engine::Vec2 centre = screenSize * 0.5f;
    const engine::Vec2 half{std::max(0.0f, centre.x - inset), std::max(0.0f, centre.y - inset)};
    const engine::Vec2 d = gemScreen - centre;
    // On a 1000 x 600 screen with inset 50, half is (450, 250); a gem at (1500, 300) gives d =
    // (1000, 0), t = 0.45 and position (950, 300). The near-zero tests avoid dividing by zero.
    float t = 1.0f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, half.y / std::fabs(d.y));
    p.position = centre + d * t;
    const engine::Vec2 toGem = gemScreen - p.position;
    p.angle = std::atan2(toGem.y, toGem.x) * engine::kRad2Deg;
    return p;
}

Character* GemPointer::Tracked() const {
    const ManagerGameplay* gameplay = ManagerGameplay::instance;
    if (!gameplay) return nullptr;
    return tracksPlayer ? gameplay->leftCharacter.get() : gameplay->rightCharacter.get();
}

void GemPointer::Show(bool show) {
    if (body && body->activeSelf() != show) body->SetActive(show);
}

void GemPointer::LateUpdate() {
    placement_ = {};
    const Character* character = Tracked();
    const engine::Camera* camera = engine::Camera::main(host());
    if (!character || character->isDefeated || !character->gem || !camera || !canvas) {
        Show(false);
        return;
    }
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    const float scale = canvas->ScaleFactorFor(screen);
    const engine::Vec2 gemScreen = camera->WorldToScreenPoint(character->gem->position());
    placement_ = PlaceGemPointer(gemScreen, screen, inset * scale);
    Show(placement_.visible);
    if (!placement_.visible || scale <= 0.0f) return;

    auto& rect = engine::GetOrAddRectTransform(gameObject());
    // Anchored at the bottom left corner, where the screen pixels start, then divided by the
    // scale: pixel 950 at scale 2 becomes 475.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = placement_.position * (1.0f / scale);
    for (engine::RectTransform* turned : {arrow.get(), arrowShadow.get()})
        if (turned) turned->transform().SetLocalRotation(placement_.angle);
    if (gemImage)
        if (const auto* stone = character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            gemImage->color = stone->color;
}

}  // namespace Brawlmere
