/*
 * Feeds PlaceSource fixed positions and listener poses and compares the gain and direction it
 * returns. The third argument blends from straight ahead at full level (0) to fully positional
 * (1), and the last two bound the distance fade. In the result x points right and negative z
 * points ahead. The pose holds a position, a turn in degrees and the ear's distance from the plane
 * the sources lie in.
 */
#include "engine/audio/spatial_placement.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ListenerPose;
using engine::PlaceSource;

TEST(SpatialPlacement, BlendZeroIsStraightAheadAtFullLevelWhereverTheSourceIs) {
    const auto p = PlaceSource({-300.0f, 40.0f}, ListenerPose{}, 0.0f, 1.0f, 500.0f);
    EXPECT_FLOAT_EQ(p.gain, 1.0f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -1.0f);
}

TEST(SpatialPlacement, FullyPositionalFollowsTheSourceAndFadesAsMinOverDistance) {
    const ListenerPose ear{{1.0f, 0.0f}, 0.0f, 10.0f};
    const auto near = PlaceSource({1.0f, 0.0f}, ear, 1.0f, 10.0f, 500.0f);
    EXPECT_FLOAT_EQ(near.gain, 1.0f) << "at the ear's own distance";
    // Ten units sideways and ten of ear distance make sqrt(200) = 14.14, so the gain is 10 / 14.14
    // = 0.707.
    const auto side = PlaceSource({11.0f, 0.0f}, ear, 1.0f, 10.0f, 500.0f);
    EXPECT_NEAR(side.gain, 1.0f / std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(side.x, 1.0f / std::sqrt(2.0f), 1e-5) << "45 degrees to the right";
    EXPECT_NEAR(side.z, -1.0f / std::sqrt(2.0f), 1e-5);
    // The source is 1000 units off, but the distance is capped at 500, which leaves a gain of
    // 0.02.
    const auto beyond = PlaceSource({1001.0f, 0.0f}, ear, 1.0f, 10.0f, 500.0f);
    EXPECT_NEAR(beyond.gain, 10.0f / 500.0f, 1e-5) << "no fading past the max distance";
}

TEST(SpatialPlacement, PartialBlendMixesLevelAndDirection) {
    const ListenerPose ear{{0.0f, 0.0f}, 0.0f, 10.0f};
    const auto full = PlaceSource({-10.0f, 0.0f}, ear, 1.0f, 1.0f, 500.0f);
    const auto most = PlaceSource({-10.0f, 0.0f}, ear, 0.9f, 1.0f, 500.0f);
    // Level mixes linearly: full.gain is 1 / sqrt(200) = 0.071, so the blend gives 0.1 + 0.064 =
    // 0.164.
    EXPECT_NEAR(most.gain, 0.1f + 0.9f * full.gain, 1e-5);
    EXPECT_LT(most.x, 0.0f);
    EXPECT_GT(most.x, full.x) << "a little nearer the middle than fully placed";
    // The mixed direction must be brought back to length one, since a plain mix of two unit
    // vectors is shorter.
    EXPECT_NEAR(most.x * most.x + most.y * most.y + most.z * most.z, 1.0f, 1e-5);
}

TEST(SpatialPlacement, ATurnedListenerHearsTheWorldTurned) {
    const ListenerPose ear{{0.0f, 0.0f}, 90.0f, 0.0f};  // looking with its right along world up
    const auto p = PlaceSource({0.0f, 5.0f}, ear, 1.0f, 1.0f, 500.0f);
    EXPECT_NEAR(p.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 0.0f, 1e-5);
}

TEST(SpatialPlacement, BadNumbersNeverLeaveTheUnitDirection) {
    const ListenerPose ear{{0.0f, 0.0f}, NAN, NAN};
    for (const engine::Vec2 at :
         {engine::Vec2{NAN, 1.0f}, engine::Vec2{INFINITY, 0.0f}, engine::Vec2{0.0f, 0.0f}}) {
        const auto p = PlaceSource(at, ear, 0.9f, NAN, -5.0f);
        EXPECT_TRUE(std::isfinite(p.gain) && p.gain >= 0.0f);
        // A NaN in the direction fails this comparison too, so it also proves the components are
        // numbers.
        EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f, 1e-4);
    }
}

}  // namespace
