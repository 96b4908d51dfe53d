#pragma once
// The fight HUD's own pictures: white, so the HUD tints them.
#include "engine/render/sprite.hpp"

namespace Brawlmere {

// Two rounded bars.
engine::Sprite PaintPauseIcon();
// An hourglass: the manual slow motion.
engine::Sprite PaintSlowMotionIcon();
// A square picture with an arrowhead at its right edge: turned about its centre, it points.
engine::Sprite PaintPointerArrow();
// A short arrow pointing up, marking a fighter from below.
engine::Sprite PaintFinderArrow();
// A soft round disc, the backing of the gem pointers.
engine::Sprite PaintPointerDisc();
// A round arrow: the control that draws another goal.
engine::Sprite PaintGoalResetIcon();

}  // namespace Brawlmere
