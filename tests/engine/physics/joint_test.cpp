/*
 * Tests hinge, target and fixed joints by stepping a small world and comparing angles, positions
 * and forces with values worked out from the setup. A joint is a component on one body, tied to
 * another through SetConnectedBody or, without one, to the world. It becomes active during a step,
 * so the tests step before they expect isActive to hold. Much of the hinge part is about a fighter
 * turning around, which flips limits and reference angles.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/target_joint2d.hpp"
#include "physics_world.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::HingeJoint2D;
using engine::JointAngleLimits2D;
using engine::Vec2;

// Mirroring negates both ends and swaps them, so {-30, 75} becomes {-75, 30}. Negating a float is
// exact, which is why the checks use EXPECT_EQ without a tolerance.
class LimitsMirror : public ::testing::TestWithParam<JointAngleLimits2D> {};

TEST_P(LimitsMirror, MirroredTwiceComeBackExactly) {
    const JointAngleLimits2D limits = GetParam();
    const JointAngleLimits2D once = limits.Mirrored();
    EXPECT_EQ(once.min, -limits.max);
    EXPECT_EQ(once.max, -limits.min);
    EXPECT_EQ(once.Mirrored(), limits);
}

// 0.1f and 123.456f would show any rounding, such as a detour through radians. {10, -5} has its
// min above its max and must become {5, -10}, neither sorted nor clamped.
INSTANTIATE_TEST_SUITE_P(Cases, LimitsMirror,
                         ::testing::Values(JointAngleLimits2D{-30, 75},
                                           JointAngleLimits2D{0.1f, 123.456f},
                                           JointAngleLimits2D{-180, 180}, JointAngleLimits2D{0, 0},
                                           JointAngleLimits2D{10, -5}));

// A bar pinned to the world at its left end, its motor turning it up against the limits.
struct Pendulum {
    // Member order matters: the bar is built in the world and the hinge on the bar, so each must
    // be initialised after the one it uses.
    test::PhysicsWorld world;
    engine::Rigidbody2D& bar = world.Crate("Bar", {1, 0}, {2, 0.2f});
    HingeJoint2D& hinge = bar.gameObject().AddComponent<HingeJoint2D>();

    Pendulum() {
        world.physics.gravity = {0, 0};
        // The bar is 2 m wide and centred at x = 1, so local -1 is its left end, at the world
        // origin. No connected body is set, hence the pin to the world.
        hinge.SetAnchor({-1, 0});
        hinge.SetUseLimits(true);
        hinge.SetLimits({-30, 75});
        hinge.SetMotor({90.0f, 50.0f});
        hinge.SetUseMotor(true);
    }
};

TEST(HingeJoint, LimitsChangedAtRunTimeHoldAndMirroredTwiceReturnExactly) {
    Pendulum p;
    p.world.Step(100);
    EXPECT_NEAR(p.hinge.jointAngle(), 75.0f, 1.0f);
    EXPECT_NEAR(p.bar.rotation(), 75.0f, 1.0f);
    // The pin holds: the left end stays at the origin.
    EXPECT_NEAR(p.bar.transform().TransformPoint({-1, 0}).x, 0.0f, 0.01f);
    EXPECT_NEAR(p.bar.transform().TransformPoint({-1, 0}).y, 0.0f, 0.01f);

    const JointAngleLimits2D original = p.hinge.limits();
    // The limits become {-75, 30} while the bar stands at 75, so the joint must push it back to 30
    // although the motor still drives it upwards.
    p.hinge.SetLimits(original.Mirrored());  // the fighter turned around
    p.world.Step(100);
    // Box2D lets a pushed limit give by its angular slop (2°).
    EXPECT_NEAR(p.hinge.jointAngle(), 30.0f, b2_angularSlop * engine::kRad2Deg + 0.5f);
    p.hinge.SetLimits(p.hinge.limits().Mirrored());  // and back
    EXPECT_EQ(p.hinge.limits(), original);
    p.world.Step(100);
    EXPECT_NEAR(p.hinge.jointAngle(), 75.0f, 1.0f);

    // The motor now drives the bar down onto the lower limit, where the speed must read 0 even
    // though the motor is still on.
    p.hinge.SetMotor({-90.0f, 50.0f});
    p.world.Step(150);
    EXPECT_NEAR(p.hinge.jointAngle(), -30.0f, 1.0f);
    EXPECT_NEAR(p.hinge.jointSpeed(), 0.0f, 1.0f);
    p.hinge.SetUseLimits(false);
    p.world.Step(50);
    EXPECT_LT(p.hinge.jointAngle(), -80.0f) << "free to turn on";
}

// An upper and a lower limb under a fighter's root, the lower bent 20° at a hinge.
TEST(HingeJoint, AMirroredFighterKeepsItsJointsWhereTheLimbsAre) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& root = world.Object("Fighter", {0, 0});
    auto& upper = world.Object("Upper", {0, 0}, &root.transform());
    auto& upperRb = upper.AddComponent<engine::Rigidbody2D>();
    upper.AddComponent<engine::BoxCollider2D>().SetSize({0.3f, 1});
    auto& lower = world.Object("Lower", {0.3f, -1}, &root.transform());
    lower.transform().SetLocalRotation(20);
    auto& lowerRb = lower.AddComponent<engine::Rigidbody2D>();
    lower.AddComponent<engine::BoxCollider2D>().SetSize({0.3f, 1});
    auto& knee = lower.AddComponent<HingeJoint2D>();
    knee.SetConnectedBody(&upperRb);
    // The anchor is the top end of the 1 m long lower limb, close to the bottom of the upper one.
    knee.SetAnchor({0, 0.5f});
    world.Step();
    ASSERT_TRUE(knee.isActive());
    // The reference angle is the relative rotation of the two bodies when they were joined. The
    // joint angle counts from there, so the 20° bend reads as 0.
    EXPECT_NEAR(knee.referenceAngle(), 20.0f, 1e-4f);
    EXPECT_NEAR(knee.jointAngle(), 0.0f, 1e-3f);

    root.transform().SetLocalScale({-1, 1});  // turns around
    world.Step(20);
    // Mirroring turns the lower limb to -20°. Against the old reference the joint angle would read
    // -20 - 20 = -40, so the reference has to flip as well.
    EXPECT_NEAR(knee.referenceAngle(), -20.0f, 1e-4f);
    EXPECT_NEAR(knee.jointAngle(), 0.0f, 0.05f);
    EXPECT_NEAR(lowerRb.position().x, -0.3f, 1e-3f) << "not dragged to the unmirrored anchor";
    EXPECT_NEAR(lowerRb.rotation(), -20.0f, 0.05f);
    EXPECT_NEAR(upperRb.position().x, 0.0f, 1e-3f);
}

TEST(HingeJoint, GoesWithABodyAndComesBackWithIt) {
    test::PhysicsWorld world;
    auto& post = world.Crate("Post", {0, 0}, {0.2f, 0.2f}, engine::RigidbodyType2D::Static);
    auto& bob = world.Ball("Bob", {2, 0}, 0.2f);
    auto& hinge = bob.gameObject().AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&post);
    hinge.SetAnchor({-2, 0});  // the rope's far end, at the post
    world.Step();
    ASSERT_TRUE(hinge.isActive());
    EXPECT_NEAR(hinge.connectedAnchor().x, 0.0f, 1e-5f)
        << "placed at the anchor, in the post's space";
    // The connected body still exists but is inactive. This must not be treated like a hinge
    // without a connected body, which would hold the bob to the world.
    post.gameObject().SetActive(false);
    EXPECT_FALSE(hinge.isActive());
    world.Step(5);
    EXPECT_FALSE(hinge.isActive()) << "not pinned to the world instead";
    post.gameObject().SetActive(true);
    world.Step();
    EXPECT_TRUE(hinge.isActive());
    // It swings on its 2 m rope (the length it was made with, though it sagged meanwhile).
    float lowest = 0.0f;
    // Two seconds are enough for the bob to swing from the horizontal through the bottom, near y =
    // -2. The distance is asserted after every step, so a stretch in mid-swing cannot go
    // unnoticed.
    for (int i = 0; i < 100; ++i) {
        world.Step();
        ASSERT_NEAR(Vec2::Distance(bob.position(), post.position()), 2.0f, 0.02f);
        lowest = std::min(lowest, bob.position().y);
    }
    EXPECT_LT(lowest, -1.9f);
}

TEST(HingeJoint, WithoutARigidbodyItWaitsAndSaysSo) {
    // Declared before the world, so the capture is in place for the world's whole life.
    test::LogCapture log;
    test::PhysicsWorld world;
    auto& o = world.Object("Loose", {0, 0});
    auto& hinge = o.AddComponent<HingeJoint2D>();
    world.Step();
    EXPECT_FALSE(hinge.isActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // The body arrives after the hinge, and the next step must join them without the hinge being
    // set up again.
    o.AddComponent<engine::Rigidbody2D>();
    world.Step();
    EXPECT_TRUE(hinge.isActive());
}

TEST(TargetJoint, PullsTheBodyToItsTarget) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& crate = world.Crate("Crate", {0, 0}, {0.5f, 0.5f});
    auto& pull = crate.gameObject().AddComponent<engine::TargetJoint2D>();
    world.Step(20);
    EXPECT_NEAR(crate.position().x, 0.0f, 1e-5f) << "the target starts at the anchor";
    pull.SetTarget({3, 1});
    world.Step(100);
    EXPECT_NEAR(crate.position().x, 3.0f, 0.02f);
    EXPECT_NEAR(crate.position().y, 1.0f, 0.02f);
    // A weak joint cannot hold a heavy body against gravity.
    world.physics.gravity = {0, -9.81f};
    // The weight is 50 · 9.81 = 490.5 N against a pull of at most 10 N, so one second of nearly
    // free fall takes the crate from y = 1 to far below 0.
    crate.SetMass(50.0f);
    pull.SetMaxForce(10.0f);
    world.Step(50);
    EXPECT_LT(crate.position().y, 0.0f);
}

TEST(FixedJoint, HoldsTheBodiesInTheirRelativePose) {
    test::PhysicsWorld world;
    auto& wall = world.Crate("Wall", {0, 0}, {0.5f, 3}, engine::RigidbodyType2D::Static);
    auto& shelf = world.Crate("Shelf", {1.25f, 0.5f}, {2, 0.2f});
    auto& weld = shelf.gameObject().AddComponent<engine::FixedJoint2D>();
    weld.SetConnectedBody(&wall);
    // Local -1 on the 2 m wide shelf is x = 0.25 in the world, the right face of the wall.
    weld.SetAnchor({-1, 0});
    world.Step(100);
    EXPECT_NEAR(shelf.position().x, 1.25f, 0.01f);
    EXPECT_NEAR(shelf.position().y, 0.5f, 0.01f) << "a cantilever, not a hinge";
    EXPECT_NEAR(shelf.rotation(), 0.0f, 0.5f);
    // At rest the joint force has to balance the shelf's weight, so it points up. The bound is the
    // weight of half a kilogram, about 4.9 N, and not an exact figure.
    EXPECT_GT(weld.reactionForce().y, 0.5f * 9.81f) << "the wall carries the shelf";
}

}  // namespace
