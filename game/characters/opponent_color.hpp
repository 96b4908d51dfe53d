#pragma once
// The computer opponent's gem colour: random, yet never one the eye could take for the player's,
// since the gem, its cracks, ropes and the marker under the fighter all wear it.
#include "engine/core/math.hpp"

namespace engine {
class Random;
}

namespace Brawlmere {

// How far apart the player's colour and the opponent's must look: in OKLab, lightness at half
// weight, since a darker or lighter shade of a colour is still taken for it on a small gem.
// Below 0.3 a dark green still reads as the player's green.
inline constexpr float kOpponentColorMinDistance = 0.3f;
inline constexpr float kOpponentColorLightnessWeight = 0.5f;
// Draws before the farthest one drawn is taken, so the draw always ends.
inline constexpr int kOpponentColorTries = 16;

// The distance above between two colours.
float OpponentColorDistance(engine::Color x, engine::Color y);

// An opaque colour, each channel uniform in [0, 1], drawn again while it lies closer than
// kOpponentColorMinDistance to `avoid`; after kOpponentColorTries draws the farthest one, moved
// just far enough away. It takes three values of `random` whatever it draws again (the draws
// again come from a source seeded by the first), so a seed always gives the same colour.
engine::Color DrawOpponentColor(engine::Random& random, engine::Color avoid);

}  // namespace Brawlmere
