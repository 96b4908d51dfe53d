#pragma once
// The souls a broken gem frees: how many, and their copies of the loser's soul on their way to
// the winner's gem.
#include "engine/core/math.hpp"

namespace engine {
class Random;
}  // namespace engine

namespace Brawlmere {

class Character;

struct SoulCountRule {
    bool loserIsPlayer = false;
    bool online = false;
    int playerSouls = 0;
    int difficulty = 0;
    int maxSoulsReward = 5;
};

// How many souls leave the loser's gem. Draws from `random` only where the rule is random.
int SoulsToRelease(const SoulCountRule& rule, engine::Random& random);

// The loser's gem broke at `at`: frees its souls toward the winner. When none are freed and the
// player lost, the fight is decided at once (nothing will arrive to decide it).
void ReleaseSouls(Character& loser, engine::Vec2 at);

}  // namespace Brawlmere
