/*
 * Lets weapon code deal with breakable props and special shots through plain game objects, without
 * knowing their component types. A shot that lacks the expected component is left as it is.
 */
#include "game/props/hazard_links.hpp"

#include "engine/core/game_object.hpp"
#include "game/characters/character.hpp"
#include "game/props/disassembler.hpp"
#include "game/props/eater.hpp"
#include "game/props/lightning_hitter.hpp"

namespace Brawlmere {

bool CarriesDisassembler(const engine::GameObject& object) {
    return object.GetComponent<Disassembler>() != nullptr;
}

void BreakObject(engine::GameObject& object) {
    // A Disassembler is called directly; other objects get the message, which Fly for one answers
    // with its own Break.
    if (auto* pieces = object.GetComponent<Disassembler>())
        pieces->Break();
    else
        object.SendMessage("Break");
}

void HandShotToOwner(engine::GameObject& shot, Character* owner, bool lightning,
                     std::string_view weapon) {
    if (lightning) {
        if (auto* hitter = shot.GetComponent<LightningHitter>()) {
            hitter->character = owner;
            hitter->weapon = std::string(weapon);
        }
        return;
    }
    if (auto* eater = shot.GetComponent<Eater>()) {
        // Without an owner the opponent is null, which makes the eater fly off.
        eater->opponent = owner ? owner->opponent.get() : nullptr;
        eater->shooter = owner;
        eater->weapon = std::string(weapon);
    }
}

}  // namespace Brawlmere
