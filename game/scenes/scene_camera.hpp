#pragma once
#include "engine/core/math.hpp"

namespace engine {
class Camera;
class Host;
}  // namespace engine

namespace Brawlmere {

// The scene's main camera: tagged "MainCamera", at the origin, 5 units up and down, the view the
// arena's walls follow; the camera rig zooms and moves it from there to frame the fighters, clear
// of the screen's controls.
engine::Camera& MakeMainCamera(engine::Host& host, engine::Color background);

}  // namespace Brawlmere
