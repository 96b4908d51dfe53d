#pragma once
// What happens in a fight that the managers, the gem and the screens hear about, one per host:
// whoever builds the game gives it to the host, before anything that listens wakes.
#include "engine/core/event.hpp"
#include "engine/core/service.hpp"

namespace Brawlmere {

class Character;
class Gem;

class FightEvents : public engine::Service {
public:
    // Raised once by Character::Defeat with the defeated character.
    engine::Event<Character*> OnGemDestroyed;
    // A gift gem broke (once per gem): the game is paused and the music muted by now.
    engine::Event<> OnGiftGemBroken;
    // A fighter's gem may be shown on its pointer: raised from the fighter's frame until a screen
    // sets `shown`.
    engine::Event<const Character&, bool&> OnGemPointerWanted;
    // The player's gem started: its icon and charge may be shown.
    engine::Event<Gem&> OnGemShown;
    // The player's gem is full and wants its controls: a screen places them (Gem::ShowControls).
    engine::Event<Gem&> OnGemFull;
};

}  // namespace Brawlmere
