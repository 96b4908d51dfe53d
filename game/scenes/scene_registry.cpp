#include "game/scenes/scene_registry.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/render_service.hpp"
#include "game/characters/character_layers.hpp"
#include "game/flow/build_indices.hpp"
#include "game/props/janitor.hpp"
#include "game/props/screen_boundaries.hpp"

namespace Brawlmere {

namespace {
// The fighting arenas in build order, named after the arenas' unlock names.
constexpr const char* kArenaSceneNames[] = {"Forest", "Mountains", "Desert",
                                            "Cave",   "Sunset",    "Space"};
}  // namespace

void RegisterScenes(engine::Host& host, const GameStart& start) {
    auto& scenes = host.scenes;
    scenes.Register(BuildIndex::kStartupScreen, "Loading", BuildStartupScene);
    scenes.Register(BuildIndex::kConsent, BuildIndex::kConsentSceneName, BuildConsentScene);
    scenes.Register(BuildIndex::kMenu, BuildIndex::kMenuSceneName,
                    [start](engine::Host& h) { BuildMenuScene(h, start); });
    scenes.Register(BuildIndex::kCustomizationArena, "Customization", BuildCustomizationArena);
    int arena = 0;
    for (const char* name : kArenaSceneNames) {
        const int number = arena++;
        scenes.Register(BuildIndex::kFirstArena + number, name,
                        [number](engine::Host& h) { BuildArenaScene(h, number); });
    }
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
