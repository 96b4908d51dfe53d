#pragma once
// Makes one fighter for an offline scene from the "Character" template and dresses it from the
// player's choices, the opponent settings and the catalogue, so both fighters of a fight exist
// before either has its first frame. A stored choice outside the catalogue (a hand-edited
// preference file) dresses with the nearest record and is left as it was saved.
#include "engine/core/math.hpp"
#include "game/trace/trace.hpp"

namespace Brawlmere {

class Character;
class ManagerGameplay;

// Null (logged) when the template is missing. `side` is the gameplay manager's slot it fills.
Character* BuildCharacter(ManagerGameplay& gameplay, bool isPlayer, engine::Vec2 spawnPosition,
                          FighterSide side = FighterSide::Left);

}  // namespace Brawlmere
