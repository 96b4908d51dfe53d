/*
 * Names the zombie layer and ends its collisions with itself, unless the layer already carries a
 * name.
 */
#include "game/sandbox/zombie_layer.hpp"

#include "engine/physics/physics2d.hpp"

namespace Brawlmere {

void EnsureZombieLayer(engine::Physics2D& physics) {
    if (!physics.LayerToName(kZombieLayer).empty()) return;
    physics.SetLayerName(kZombieLayer, kZombieLayerName);
    physics.IgnoreLayerCollision(kZombieLayer, kZombieLayer);
}

}  // namespace Brawlmere
