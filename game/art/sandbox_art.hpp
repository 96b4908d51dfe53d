#pragma once
// The sandbox's pictures: the brain the zombies hunt and its bits, and the zombie's face.
#include <string_view>

namespace Brawlmere {

class ArtRegistry;

inline constexpr std::string_view kBrainPicture = "Sandbox/Brain";
inline constexpr std::string_view kBrainBitPicture = "Sandbox/Brain Bit";
inline constexpr std::string_view kZombieFacePicture = "Sandbox/Zombie Face";
// The brain's picture is this many pixels a unit (it is drawn 64 px across).
inline constexpr float kBrainPixelsPerUnit = 160.0f;

void RegisterSandboxArt(ArtRegistry& registry);

}  // namespace Brawlmere
