/*
 * Creates the tagged camera object that scene builders start from.
 */
#include "game/scenes/scene_camera.hpp"

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"

namespace Brawlmere {

engine::Camera& MakeMainCamera(engine::Host& host, engine::Color background) {
    engine::GameObject& o = host.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<engine::Camera>();
    // This is half the view's height, so 10 world units fit from bottom to top.
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = background;
    return camera;
}

}  // namespace Brawlmere
