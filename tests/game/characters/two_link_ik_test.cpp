/*
 * Checks the two-link solver by putting its angles back through TwoLinkEnd and comparing where the
 * end lands, so most checks don't depend on particular angles.
 */
#include <gtest/gtest.h>

#include "game/characters/two_link_ik.hpp"

namespace {

using Brawlmere::SolveTwoLinkIk;
using Brawlmere::TwoLinkEnd;

TEST(TwoLinkIk, ReachesReachableTargetsWithEitherElbow) {
    // Links of 0.3 and 0.25 reach distances from 0.05 to 0.55; these targets lie at about 0.36,
    // 0.40, 0.50 and 0.10.
    const engine::Vec2 targets[] = {{0.3f, 0.2f}, {-0.2f, -0.35f}, {0.05f, 0.5f}, {0.1f, 0.0f}};
    for (bool inverted : {false, true})
        for (engine::Vec2 t : targets) {
            const auto q = SolveTwoLinkIk(t, 0.3f, 0.25f, inverted);
            const engine::Vec2 end = TwoLinkEnd(q, 0.3f, 0.25f);
            EXPECT_NEAR(end.x, t.x, 1e-4f);
            EXPECT_NEAR(end.y, t.y, 1e-4f);
            // The inverted solution bends to a negative elbow angle; a straight arm, at 0, fits
            // either choice.
            EXPECT_EQ(q.elbow < 0.0f, inverted && q.elbow != 0.0f);
        }
}

TEST(TwoLinkIk, StretchesStraightTowardUnreachableTargets) {
    const engine::Vec2 t{2.0f, 1.0f};
    const auto q = SolveTwoLinkIk(t, 0.3f, 0.25f, false);
    EXPECT_NEAR(q.elbow, 0.0f, 1e-3f);
    const engine::Vec2 end = TwoLinkEnd(q, 0.3f, 0.25f);
    // The full stretch is 0.3 + 0.25 = 0.55 along the target's direction.
    const engine::Vec2 expected = t.Normalized() * 0.55f;
    EXPECT_NEAR(end.x, expected.x, 1e-4f);
    EXPECT_NEAR(end.y, expected.y, 1e-4f);
}

TEST(TwoLinkIk, TargetAtTheShoulderLeavesTheShoulderAlone) {
    EXPECT_EQ(SolveTwoLinkIk({0.0f, 0.0f}, 0.3f, 0.25f, false).shoulder, 0.0f);
}

}  // namespace
