#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/scenes/arena_boundaries.hpp"
#include "game/scenes/arena_floor.hpp"
#include "game/scenes/scene_camera.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/screens/customization_screen.hpp"

namespace Brawlmere {

void BuildArenaScene(engine::Host& host, const BackdropArt& art) {
    MakeMainCamera(host, art.skyTop);
    PlaceBackdrop(host, art);
    BuildScreenBoundaries(host, BuildArenaFloor(host, art));
}

void BuildCustomizationArena(engine::Host& host) {
    const BackdropArt art = BackdropArt::Customization();
    // Close on the dummy, so what it wears and holds shows between the two columns of controls.
    engine::Camera& camera = MakeMainCamera(host, art.skyTop);
    camera.orthographicSize = 2.0f;
    camera.transform().SetPosition({-2.1f, kGroundTop + 1.35f});
    PlaceBackdrop(host, art);
    BuildScreenBoundaries(host, BuildArenaFloor(host, art));
    // Where the character stands while it is being dressed, left of the customization panel.
    host.CreateObject("Spawn Point").transform().SetPosition({-3.0f, kGroundTop});
    BuildCustomizationScreen(host);
}

}  // namespace Brawlmere
