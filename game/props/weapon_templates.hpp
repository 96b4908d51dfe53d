#pragma once
// The weapons of the catalogue as templates, built from their rows (weapon_table.hpp): every
// weapon's item (ContentNames::WeaponTemplate), the shot it fires and the container it ejects,
// and the effects shots share ("Explosion", "Flame"). A weapon's points (muzzle, ejector, grip)
// and sizes come from its art's frame.
#include <optional>
#include <string>
#include <string_view>

#include "game/art/weapon_art.hpp"

namespace Brawlmere {

class TemplateRegistry;

using WeaponFrameSource = std::optional<WeaponFrame> (*)(std::string_view unlockName);

inline std::string WeaponShotTemplate(std::string_view unlockName) {
    return "Weapon Shot/" + std::string(unlockName);
}
inline std::string WeaponContainerTemplate(std::string_view unlockName) {
    return "Weapon Container/" + std::string(unlockName);
}
inline constexpr std::string_view kExplosionTemplate = "Explosion";
inline constexpr std::string_view kFlameTemplate = "Flame";

// Registers every weapon of the list in one loop; `frames` gives each weapon's frame.
void RegisterWeaponTemplates(TemplateRegistry& registry, WeaponFrameSource frames);
// The explosion burst and the flames on a burning limb.
void RegisterWeaponEffectTemplates(TemplateRegistry& registry);

}  // namespace Brawlmere
