#pragma once
// The debris a limb throws off when hit or broken, one effect template per body material.
#include <array>
#include <string_view>

namespace Brawlmere {

class TemplateRegistry;

// Template names in the order of the body materials (Wood … Cotton).
inline constexpr std::array<std::string_view, 9> kLimbDebrisTemplates = {
    "Wooden Chips", "Metal Sparks", "Grass Pieces",  "Rubber Pieces", "Plastic Pieces",
    "Glass Pieces", "Rock Pieces",  "Carton Pieces", "Cotton Pieces"};

void RegisterLimbDebrisTemplates(TemplateRegistry& registry);

}  // namespace Brawlmere
