/*
 * Tells whether the holster still has a child, and on drawing swaps that child for an item given
 * to the fighter.
 */
#include "game/characters/holster.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/characters/character.hpp"

namespace Brawlmere {

bool HoldsHolsteredItem(const Character& character) {
    return character.meleeSpawn && character.meleeSpawn->childCount() > 0;
}

void DrawHolsteredItem(Character& character, const TemplateRef& meleePrefab) {
    // With an empty holster the item is given all the same.
    if (HoldsHolsteredItem(character))
        character.host().Destroy(character.meleeSpawn->children().front()->gameObject());
    character.GiveItem(meleePrefab);
}

}  // namespace Brawlmere
