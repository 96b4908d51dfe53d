/*
 * Fills the host's scene list with a builder for each build index and name, then names the physics
 * layers and sets the drawing order of the sorting layers. The builders are stored here to be run
 * with a host when their scene is loaded.
 */
#include "game/scenes/scene_registry.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/render_service.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/characters/character_layers.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/content_tables.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/janitor.hpp"

namespace Brawlmere {

// Arena builders copy the row's backdrop function and call it when the arena is built, so the art
// is not made at registration.
void RegisterScenes(engine::Host& host, const GameStart& start) {
    auto& scenes = host.scenes;
    scenes.Register(BuildIndex::kStartupScreen, "Loading", BuildStartupScene);
    scenes.Register(BuildIndex::kConsent, BuildIndex::kConsentSceneName, BuildConsentScene);
    // `start` is captured by value because the reference may be to the default argument, which is
    // gone once this call ends.
    scenes.Register(BuildIndex::kMenu, BuildIndex::kMenuSceneName,
                    [start](engine::Host& h) { BuildMenuScene(h, start); });
    scenes.Register(BuildIndex::kCustomizationArena, "Customization", BuildCustomizationArena);
    // The fighting arenas, each under its row's build index and unlock name.
    for (const ArenaRow& row : ArenaTable())
        scenes.Register(row.buildIndex, std::string(row.unlockName),
                        [look = row.backdrop](engine::Host& h) { BuildArenaScene(h, look()); });
    // Without a physics service the layer names are skipped, and the scenes stay registered all
    // the same.
    if (auto* physics = host.GetService<engine::Physics2D>()) {
        physics->SetLayerName(kArenaLayer, kArenaLayerName);
        EnsureCharacterLayers(*physics);
    }
    // Settled debris and dead limbs behind the fighters, the opponent behind the player.
    if (auto* render = host.GetService<engine::RenderService>())
        render->SetSortingLayers({"Background", Janitor::kGarbageLayerName, kInactiveLimbLayerName,
                                  "Default", kOpponentLimbSortingLayer, kPlayerLimbSortingLayer,
                                  "Foreground", "Tint"});
}

}  // namespace Brawlmere
