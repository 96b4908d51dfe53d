#pragma once
// Tags, layers and sorting layers the fighters and their neighbours compare.
namespace engine {
class Physics2D;
}

namespace Brawlmere {

inline constexpr const char* kLimbTag = "Limb";
inline constexpr const char* kGemTag = "Gem";
inline constexpr const char* kItemTag = "Item";
// Limbs after they went dead: a physics layer and a sorting layer of that name.
inline constexpr int kInactiveLimbLayer = 9;
inline constexpr const char* kInactiveLimbLayerName = "Inactive Limb";
inline constexpr const char* kPlayerLimbSortingLayer = "Player Limb";
inline constexpr const char* kOpponentLimbSortingLayer = "Opponent Limb";

// Names the fighters' physics layers (the scenes do it too; tests may have no scenes).
void EnsureCharacterLayers(engine::Physics2D& physics);

}  // namespace Brawlmere
