/*
 * Builds the first screen: a black camera, then the preferences notice if there is a store to ask,
 * and last the object that carries the loading component.
 */
#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/loading.hpp"
#include "game/scenes/scene_camera.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/screens/preferences_notice.hpp"

namespace Brawlmere {

void BuildStartupScene(engine::Host& host) {
    MakeMainCamera(host, engine::Color::Black());
    if (const auto* store = host.GetService<engine::PreferenceStore>())
        PreferencesNotice::ShowIfSetAside(host, *store);
    host.CreateObject("Loading").AddComponent<loading>();
}

}  // namespace Brawlmere
