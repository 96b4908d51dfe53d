#pragma once
// The pictures of the hazards and critters: the eater, the flame and glow the particle effects
// are made of, the lightning field's orb, and the fighters' emoji speech bubbles.
#include <string>

namespace Brawlmere {

class ArtRegistry;

inline constexpr const char* kEaterPicture = "Critter/Eater";
inline constexpr const char* kFlamePicture = "Effect/Flame";
inline constexpr const char* kGlowPicture = "Effect/Glow";
inline constexpr const char* kLightningOrbPicture = "Effect/Lightning Orb";
inline constexpr int kEmojiCount = 10;
// "Emoji/3": a bubble with one emoji, from 0.
inline std::string EmojiPicture(int n) {
    return "Emoji/" + std::to_string(n);
}

void RegisterHazardArt(ArtRegistry& registry);

}  // namespace Brawlmere
