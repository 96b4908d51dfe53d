#pragma once
// The physics layer of the sandbox zombies' parts. Zombies pass through one another: a crowd
// spawned at one spot stays a crowd there instead of a knot of interlocked ragdolls that the
// physics can neither untangle nor afford. Everything else still touches them.
namespace engine {
class Physics2D;
}

namespace Brawlmere {

inline constexpr int kZombieLayer = 14;
inline constexpr const char* kZombieLayerName = "Zombie";

// Names the layer and keeps zombies apart from zombies (the scenes' physics may be fresh).
void EnsureZombieLayer(engine::Physics2D& physics);

}  // namespace Brawlmere
