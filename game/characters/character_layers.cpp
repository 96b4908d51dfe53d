/*
 * Names the inactive limb and arena layers only where they have no name yet, so repeated calls
 * change nothing there, then has the armoury name its own.
 */
#include "game/characters/character_layers.hpp"

#include "engine/physics/physics2d.hpp"
#include "game/props/armoury_layers.hpp"
#include "game/props/screen_boundaries.hpp"

namespace Brawlmere {

void EnsureCharacterLayers(engine::Physics2D& physics) {
    if (physics.LayerToName(kInactiveLimbLayer).empty())
        physics.SetLayerName(kInactiveLimbLayer, kInactiveLimbLayerName);
    if (physics.LayerToName(kArenaLayer).empty())
        physics.SetLayerName(kArenaLayer, kArenaLayerName);
    EnsureArmouryLayers(physics);
}

}  // namespace Brawlmere
