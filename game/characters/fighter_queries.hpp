#pragma once
// Questions the controls ask about a fighter's hands.
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"

namespace Brawlmere {

// Fights with ranged weapons: false when the back arm holds a melee item, otherwise whether
// either arm holds something.
inline bool HasItems(const Character& character) {
    return character.hasItems();
}

}  // namespace Brawlmere
