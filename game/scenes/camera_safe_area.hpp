#pragma once
// Hands the camera rig the bands of the screen that the game's controls cover, so the fighters
// are framed clear of them: every frame it measures what the shown HUD, the fight controls and
// the demo menu draw, and tells the rig how far each edge's band reaches. What shows only off the
// fighters or under the finger (gem pointers, the joystick) and what covers the whole screen does
// not count. Lives on each scene's main camera.
#include "engine/core/component.hpp"
#include "engine/services/camera_rig.hpp"

namespace Brawlmere {

class CameraSafeArea : public engine::Component {
public:
    // The bands measured for the current screen, as fractions of its width and height.
    engine::ViewInsets Measure() const;

    void LateUpdate() override;
};

}  // namespace Brawlmere
