/*
 * Keeps an arrow at the rim of the view for a fighter's gem that has left the screen. Each
 * placement finds the tracked fighter, projects its gem to screen pixels, lets PlaceGemPointer
 * work out the spot and angle, then converts the spot to canvas units. This runs when the camera
 * rig reports the camera placed, or from LateUpdate if Awake found no rig.
 */
#include "game/screens/gem_pointer.hpp"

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
#include "game/flow/manager_gameplay.hpp"

namespace Brawlmere {

GemPointerPlacement PlaceGemPointer(engine::Vec2 gemScreen, engine::Vec2 screenSize, float inset,
                                    float topInset) {
    GemPointerPlacement p;
    const bool onScreen = gemScreen.x >= 0.0f && gemScreen.x <= screenSize.x &&
                          gemScreen.y >= 0.0f && gemScreen.y <= screenSize.y;
    // NaN fails the comparisons above and would pass for off screen, so it needs its own test
    // before the divisions.
    if (onScreen || !std::isfinite(gemScreen.x) || !std::isfinite(gemScreen.y)) return p;
    p.visible = true;
    // Along the line from the centre to the gem, stopped by the inset rectangle, so the pointer
    // shows where the gem lies, not merely which edge it left by.
    const engine::Vec2 centre = screenSize * 0.5f;
    const float right = std::max(centre.x, screenSize.x - inset) - centre.x;
    const float up = std::max(centre.y, screenSize.y - topInset) - centre.y;
    const float down = std::max(0.0f, centre.y - inset);
    const engine::Vec2 d = gemScreen - centre;
    // The tightest limit wins. On 1280x720 with both insets 46, a gem at (1600, 840) lies (960,
    // 480) from the centre: 594/960 = 0.619 beats 314/480 = 0.654, so the pointer sits at (1234,
    // 657), turned 26.6 degrees.
    float t = 1.0f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, right / std::fabs(d.x));
    if (d.y > 1e-6f) t = std::min(t, up / d.y);
    if (d.y < -1e-6f) t = std::min(t, down / -d.y);
    p.position = centre + d * t;
    const engine::Vec2 toGem = gemScreen - p.position;
    p.angle = std::atan2(toGem.y, toGem.x) * engine::kRad2Deg;
    return p;
}

Character* GemPointer::Tracked() const {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (!gameplay) return nullptr;
    return tracksPlayer ? gameplay->leftCharacter.get() : gameplay->rightCharacter.get();
}

void GemPointer::Show(bool show) {
    if (body && body->activeSelf() != show) body->SetActive(show);
}

// The camera zooms and moves in its rig after every LateUpdate: the pointer is placed once the rig
// has placed the camera, so it points through this frame's view.
void GemPointer::Awake() {
    if (auto* rig = host().GetService<engine::CameraRig>()) {
        followsRig_ = true;
        // The subscription outlasts a disable, hence the check inside the callback.
        rig->cameraPlaced.Subscribe(*this, [this] {
            if (isActiveAndEnabled()) Place();
        });
    }
}

void GemPointer::LateUpdate() {
    if (!followsRig_) Place();
}

void GemPointer::Place() {
    // Cleared first, so placement() reports hidden after the early return below.
    placement_ = {};
    const Character* character = Tracked();
    const engine::Camera* camera = engine::Camera::main(host());
    if (!character || character->isDefeated || !character->gem || !camera || !canvas) {
        Show(false);
        return;
    }
    const engine::Vec2 screen{static_cast<float>(host().screen.width),
                              static_cast<float>(host().screen.height)};
    // Insets go from canvas units to pixels here, and the position goes back below. At scale 1.5,
    // an inset of 46 is 69 pixels, and x = 1851 pixels becomes 1234 units.
    const float scale = canvas->ScaleFactorFor(screen);
    const engine::Vec2 gemScreen = camera->WorldToScreenPoint(character->gem->position());
    placement_ = PlaceGemPointer(gemScreen, screen, inset * scale, topInset * scale);
    Show(placement_.visible);
    if (!placement_.visible || scale <= 0.0f) return;

    auto& rect = engine::GetOrAddRectTransform(gameObject());
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = placement_.position * (1.0f / scale);
    for (engine::RectTransform* turned : {arrow.get(), arrowShadow.get()})
        if (turned) turned->transform().SetLocalRotation(placement_.angle);
    if (gemImage)
        if (const auto* stone = character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            gemImage->color = stone->color;
}

}  // namespace Brawlmere
