#include "engine/core/host.hpp"
#include "game/flow/loading.hpp"
#include "game/scenes/scene_camera.hpp"
#include "game/scenes/scene_registry.hpp"

namespace Brawlmere {

void BuildStartupScene(engine::Host& host) {
    MakeMainCamera(host, engine::Color::Black());
    host.CreateObject("Loading").AddComponent<loading>();
}

}  // namespace Brawlmere
