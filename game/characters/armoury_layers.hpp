#pragma once
// The physics layers of what fighters leave lying around (spent shots, dropped weapons, dead
// limbs, debris) and of the fighters' live limbs, with the collision matrix that keeps the litter
// out of the fight: litter rests on the arena and on other litter, never trips a fighter, never
// stops a shot.
namespace engine {
class Physics2D;
}

namespace Brawlmere {

inline constexpr const char* kArenaTag = "Arena";

inline constexpr int kGarbageLayer = 10;
inline constexpr const char* kGarbageLayerName = "Garbage";
inline constexpr int kMissedProjectileLayer = 11;
inline constexpr const char* kMissedProjectileLayerName = "Missed Projectile";
inline constexpr int kInactiveItemLayer = 12;
inline constexpr const char* kInactiveItemLayerName = "Inactive Item";
// The fighters' live limbs (dead ones move to "Inactive Limb").
inline constexpr int kFighterLayer = 13;
inline constexpr const char* kFighterLayerName = "Fighter";

// Names the layers and sets their rows of the matrix; harmless to call again.
void EnsureArmouryLayers(engine::Physics2D& physics);

}  // namespace Brawlmere
