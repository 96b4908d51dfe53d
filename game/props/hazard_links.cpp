#include "game/props/hazard_links.hpp"

#include "engine/core/game_object.hpp"
#include "game/characters/character.hpp"

namespace Brawlmere {

bool CarriesDisassembler(const engine::GameObject& object) {
    (void)object;
    return false;
}

void BreakObject(engine::GameObject& object) {
    object.SendMessage("Break");
}

void HandShotToOwner(engine::GameObject& shot, Character* owner, bool lightning) {
    (void)shot;
    (void)owner;
    (void)lightning;
}

}  // namespace Brawlmere
