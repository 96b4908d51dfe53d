#include "game/scenes/scene_camera.hpp"

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/camera_rig.hpp"
#include "game/scenes/camera_safe_area.hpp"

namespace Brawlmere {

engine::Camera& MakeMainCamera(engine::Host& host, engine::Color background) {
    engine::GameObject& o = host.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = background;
    // The fighters are framed clear of the controls over them, a little below the middle of what
    // the controls leave free: more sky than ground over a fight seen whole.
    o.AddComponent<CameraSafeArea>();
    if (auto* rig = host.GetService<engine::CameraRig>()) rig->framedHeight = 0.4f;
    return camera;
}

}  // namespace Brawlmere
