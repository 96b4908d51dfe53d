#pragma once
// A HUD pointer to a fighter's gem that has left the screen: it sits at the screen's edge on
// the way from the centre to the gem, its arrow turned toward the gem, with a shadow under it.
// Hidden while the gem is on screen, gone or its fighter defeated.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Canvas;
class RectTransform;
class UiImage;
}  // namespace engine

namespace Brawlmere {

class Character;

struct GemPointerPlacement {
    bool visible = false;
    engine::Vec2 position;  // screen pixels
    float angle = 0.0f;     // degrees, from +x toward the gem
};

// Where the pointer goes for a gem at `gemScreen` (pixels, origin bottom left) on a screen of
// `screenSize`, kept `inset` pixels inside the edges and `topInset` below the top one.
GemPointerPlacement PlaceGemPointer(engine::Vec2 gemScreen, engine::Vec2 screenSize, float inset,
                                    float topInset);

class GemPointer : public engine::Component {
public:
    bool tracksPlayer = true;  // the player's fighter (left), else the opponent (right)
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::GameObject> body;  // what shows; the pointer itself stays active
    // Turned toward the gem; the gem pictures in the middle stay upright.
    engine::Handle<engine::RectTransform> arrow;
    engine::Handle<engine::RectTransform> arrowShadow;
    engine::Handle<engine::UiImage> gemImage;
    float inset = 46.0f;     // canvas units from the edges
    float topInset = 46.0f;  // from the top edge: below the controls there
    engine::Vec2 shadowOffset{4.0f, -4.0f};

    // Where it points now (for tests and the trace of a look).
    const GemPointerPlacement& placement() const { return placement_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Place();
    void Show(bool show);
    bool followsRig_ = false;
    Character* Tracked() const;
    GemPointerPlacement placement_;
};

}  // namespace Brawlmere
