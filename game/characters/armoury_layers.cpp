#include "game/characters/armoury_layers.hpp"

#include "engine/physics/physics2d.hpp"
#include "game/characters/character_layers.hpp"
#include "game/flow/screen_boundaries.hpp"

namespace Brawlmere {

namespace {

void Name(engine::Physics2D& physics, int layer, const char* name) {
    if (physics.LayerToName(layer).empty()) physics.SetLayerName(layer, name);
}

}  // namespace

void EnsureArmouryLayers(engine::Physics2D& physics) {
    Name(physics, kGarbageLayer, kGarbageLayerName);
    Name(physics, kMissedProjectileLayer, kMissedProjectileLayerName);
    Name(physics, kInactiveItemLayer, kInactiveItemLayerName);
    Name(physics, kFighterLayer, kFighterLayerName);
    // Litter touches the arena and other litter only: everything live (fighters on their own
    // layer, held weapons and shots in flight on "Default") passes through it.
    const int litter[] = {kGarbageLayer, kMissedProjectileLayer, kInactiveItemLayer,
                          kInactiveLimbLayer};
    for (int a : litter)
        for (int b = 0; b < 32; ++b) {
            bool isLitter = false;
            for (int l : litter) isLitter = isLitter || l == b;
            physics.IgnoreLayerCollision(a, b, !(isLitter || b == kArenaLayer));
        }
}

}  // namespace Brawlmere
