#pragma once
// Where weapons meet the props that break and the critters and bolts some guns fire.
#include <string_view>

namespace engine {
class GameObject;
}

namespace Brawlmere {

class Character;

// The object breaks into chunks (it carries a Disassembler).
bool CarriesDisassembler(const engine::GameObject& object);
// Breaks it: every behaviour on it that breaks hears "Break".
void BreakObject(engine::GameObject& object);
// A lightning emitter learns who fired it; an eater, whom to eat (the owner's opponent).
void HandShotToOwner(engine::GameObject& shot, Character* owner, bool lightning,
                     std::string_view weapon = {});

}  // namespace Brawlmere
