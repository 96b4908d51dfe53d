/*
 * Draws the number of released souls many times for each rule and compares the smallest and
 * largest result with the expected range. Both ends are pinned, so a rule that never reaches its
 * limit fails just like one that goes beyond it. The generator's fixed seed makes every run draw
 * the same numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "game/characters/soul_release.hpp"

namespace {

using Brawlmere::SoulCountRule;
using Brawlmere::SoulsToRelease;

struct CountCase {
    const char* name;
    SoulCountRule rule;
    // Both ends are inclusive, and equal ends mean a fixed count.
    int least, most;
};

class SoulCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SoulCount, FollowsWhoLostAndTheDifficulty) {
    const CountCase& c = GetParam();
    engine::Random random(99);
    // The start values lie outside every range in the table, so the first draw replaces both.
    int seenLeast = 1000, seenMost = -1;
    // In 400 draws both ends of a range as wide as 1 to 5 are practically certain to turn up.
    for (int i = 0; i < 400; ++i) {
        const int n = SoulsToRelease(c.rule, random);
        seenLeast = std::min(seenLeast, n);
        seenMost = std::max(seenMost, n);
    }
    EXPECT_EQ(seenLeast, c.least);
    // A player with 2 souls and a reward of 5, losing on difficulty 1, must reach 2 here and never
    // 3.
    EXPECT_EQ(seenMost, c.most);
}

// loserIsPlayer, online, souls, difficulty, max_souls_reward
INSTANTIATE_TEST_SUITE_P(
    Rules, SoulCount,
    ::testing::Values(CountCase{"OpponentLostPaysOneToTheReward", {false, false, 0, 0, 5}, 1, 5},
                      CountCase{"OpponentLostWithASmallerReward", {false, false, 40, 2, 3}, 1, 3},
                      CountCase{"ARewardBelowOneStillFreesOne", {false, false, 0, 0, 0}, 1, 1},
                      CountCase{"PlayerLostOnNoneFreesNothing", {true, false, 40, 0, 5}, 0, 0},
                      CountCase{"PlayerLostWithoutSoulsFreesNothing", {true, false, 0, 1, 5}, 0, 0},
                      CountCase{"PlayerLostInDebtFreesNothing", {true, false, -3, 2, 5}, 0, 0},
                      CountCase{"PlayerLostOnAllFreesFive", {true, false, 40, 2, 5}, 5, 5},
                      CountCase{"PlayerLostOnAllWithFewFreesThem", {true, false, 3, 2, 5}, 3, 3},
                      CountCase{"PlayerLostOnOneIsCappedBySouls", {true, false, 2, 1, 5}, 1, 2},
                      CountCase{"PlayerLostOnOneDrawsUpToTheReward", {true, false, 40, 1, 5}, 1, 5},
                      CountCase{"PlayerLostOnlineFreesOne", {true, true, 40, 2, 5}, 1, 1},
                      CountCase{
                          "PlayerLostOnlineWithoutSoulsFreesNothing", {true, true, 0, 2, 5}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
