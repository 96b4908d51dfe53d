/*
 * Names the inactive-limb and arena physics layers only while their names are empty, so a name
 * already set is kept, then hands over to EnsureArmouryLayers.
 */
#include "game/characters/character_layers.hpp"

#include "engine/physics/physics2d.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/flow/screen_boundaries.hpp"

namespace Brawlmere {

void EnsureCharacterLayers(engine::Physics2D& physics) {
    if (physics.LayerToName(kInactiveLimbLayer).empty())
        physics.SetLayerName(kInactiveLimbLayer, kInactiveLimbLayerName);
    if (physics.LayerToName(kArenaLayer).empty())
        physics.SetLayerName(kArenaLayer, kArenaLayerName);
    EnsureArmouryLayers(physics);
}

}  // namespace Brawlmere
