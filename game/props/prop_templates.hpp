#pragma once
// Names of the hazards' and critters' templates, for the weapons that fire them and the
// gameplay manager that places them. The breakable props are named after their catalogue
// records (ContentNames::DestructibleTemplate).
namespace Brawlmere {

inline constexpr const char* kGiftGemTemplate = "Gift Gem";
inline constexpr const char* kGiftGemTag = "Gift Gem";
inline constexpr const char* kLightningBoltTemplate = "Lightning Bolt";
inline constexpr const char* kLightningFieldTemplate = "Lightning Field";
inline constexpr const char* kEaterTemplate = "Eater";
inline constexpr const char* kFireTemplate = "Fire";
inline constexpr const char* kEmojiTemplate = "Emoji";

}  // namespace Brawlmere
