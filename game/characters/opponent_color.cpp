#include "game/characters/opponent_color.hpp"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/color_distance.hpp"
#include "engine/core/random.hpp"

namespace Brawlmere {

namespace {

// The corners of the colour cube: one of them always lies far from any colour (black or white
// alone are half the lightness range away from anything, and a primary's chroma is large).
constexpr std::array<engine::Color, 8> kCorners{{{0, 0, 0, 1},
                                                 {1, 1, 1, 1},
                                                 {1, 0, 0, 1},
                                                 {0, 1, 0, 1},
                                                 {0, 0, 1, 1},
                                                 {0, 1, 1, 1},
                                                 {1, 0, 1, 1},
                                                 {1, 1, 0, 1}}};
constexpr int kNudgeSteps = 8;

uint32_t SeedOf(engine::Color color) {
    uint32_t seed = 0x9E3779B9u;
    for (float channel : {color.r, color.g, color.b})
        seed = (seed ^ std::bit_cast<uint32_t>(channel)) * 0x01000193u;
    return seed;
}

}  // namespace

float OpponentColorDistance(engine::Color x, engine::Color y) {
    return engine::PerceivedDistance(x, y, kOpponentColorLightnessWeight);
}

engine::Color DrawOpponentColor(engine::Random& random, engine::Color avoid) {
    const engine::Color first{random.Value(), random.Value(), random.Value(), 1.0f};
    if (OpponentColorDistance(first, avoid) >= kOpponentColorMinDistance) return first;
    // The draws again come from a source seeded by the first one: the game's own source gives
    // out what it always did, so every other draw of a seeded run stays as it was.
    engine::Random again(SeedOf(first));
    engine::Color farthest = first;
    float farthestDistance = OpponentColorDistance(first, avoid);
    for (int i = 1; i < kOpponentColorTries; ++i) {
        const engine::Color drawn{again.Value(), again.Value(), again.Value(), 1.0f};
        const float distance = OpponentColorDistance(drawn, avoid);
        if (distance >= kOpponentColorMinDistance) return drawn;
        if (distance > farthestDistance) {
            farthest = drawn;
            farthestDistance = distance;
        }
    }
    // Every draw fell near: the farthest one, carried toward the corner farthest from `avoid`
    // just far enough.
    engine::Color corner = kCorners.front();
    for (const engine::Color& c : kCorners)
        if (OpponentColorDistance(c, avoid) > OpponentColorDistance(corner, avoid)) corner = c;
    for (int step = 1; step < kNudgeSteps; ++step) {
        const engine::Color nudged =
            engine::Color::Lerp(farthest, corner, static_cast<float>(step) / kNudgeSteps);
        if (OpponentColorDistance(nudged, avoid) >= kOpponentColorMinDistance) return nudged;
    }
    return corner;
}

}  // namespace Brawlmere
