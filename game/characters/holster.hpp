#pragma once
// The melee item a fighter carries on its back until it draws it.
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

class Character;

// Whether the holster still holds the carried copy.
bool HoldsHolsteredItem(const Character& character);
// Takes the carried copy away and puts the real item in the first free hand.
void DrawHolsteredItem(Character& character, const TemplateRef& meleePrefab);

}  // namespace Brawlmere
