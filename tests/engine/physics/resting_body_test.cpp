/*
 * Checks that sleeping bodies are left alone while nothing changes, yet follow when code moves
 * their transform, moves a parent or resizes a collider. The fixture builds the chain and steps
 * until both parts sleep, so each test starts from rest and makes a single change.
 */
#include <gtest/gtest.h>

#include "physics_world.hpp"

namespace {

// A two-part body chain (a fighter root without a body, a torso and its arm) asleep on the floor.
struct SleepingChain : ::testing::Test {
    // Members are built in this order, and each part needs its parent's transform, so the torso
    // must come before the arm.
    test::PhysicsWorld world;
    engine::BoxCollider2D& floor = world.Wall("Floor", {0, 0}, {40, 1});
    engine::GameObject& fighter = world.Object("Fighter", {0, 1});
    engine::Rigidbody2D& torso = Part("Torso", fighter.transform(), {0, 0});
    engine::Rigidbody2D& arm = Part("Arm", torso.transform(), {1, 0});

    engine::Rigidbody2D& Part(const char* name, engine::Transform& parent, engine::Vec2 local) {
        auto& o = world.host.CreateObject(name, &parent);
        o.transform().SetLocalPosition(local);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
        return rb;
    }

    void SetUp() override {
        // Stops as soon as both sleep, or gives up after 400 steps (8 s). The asserts then fail
        // SetUp, and the test body is not run.
        for (int i = 0; i < 400 && !(torso.IsSleeping() && arm.IsSleeping()); ++i) world.Step();
        ASSERT_TRUE(torso.IsSleeping());
        ASSERT_TRUE(arm.IsSleeping());
    }
};

TEST_F(SleepingChain, StaysPutStepAfterStep) {
    const engine::Vec2 at = arm.transform().position();
    const uint64_t stamp = arm.transform().changeCount();
    world.Step(20);
    EXPECT_TRUE(arm.IsSleeping());
    EXPECT_EQ(arm.transform().position(), at);
    // Equal positions alone would not show that the transform was left unwritten, hence the stamp.
    EXPECT_EQ(arm.transform().changeCount(), stamp) << "nothing rewrote a resting part";
}

TEST_F(SleepingChain, MovingTheRootTeleportsAndWakesEveryPart) {
    const engine::Vec2 armAt = arm.transform().position();
    // The root has no body, so the shift has to reach the parts' bodies through their transforms.
    fighter.transform().SetPosition(fighter.transform().position() + engine::Vec2{5, 3});
    world.Step();
    EXPECT_TRUE(torso.IsAwake());
    EXPECT_TRUE(arm.IsAwake());
    EXPECT_NEAR(arm.position().x, armAt.x + 5, 0.05f);
    // One step of falling costs only about 4 mm of the 3 m lift, so 2.5 leaves ample room.
    EXPECT_GT(arm.position().y, armAt.y + 2.5f);
    world.Step(150);  // falls back down onto the floor
    EXPECT_NEAR(arm.position().y, armAt.y, 0.1f);
}

TEST_F(SleepingChain, MovingOnePartByCodeTeleportsIt) {
    arm.transform().SetLocalPosition({3, 2});
    // Read before the step, while the transform still holds just what the code set.
    const engine::Vec2 want = arm.transform().position();
    world.Step();
    EXPECT_TRUE(arm.IsAwake());
    EXPECT_NEAR(arm.position().x, want.x, 0.05f);
    EXPECT_NEAR(arm.position().y, want.y, 0.05f);
}

TEST_F(SleepingChain, ResizedColliderOfASleepingBodyIsRebuilt) {
    arm.GetComponent<engine::BoxCollider2D>()->SetSize({1, 3});
    world.Step();
    // The taller box now reaches into the floor and may be pushed, so the test looks at its height
    // alone.
    EXPECT_GT(arm.GetComponent<engine::BoxCollider2D>()->bounds().height, 2.9f);
}

}  // namespace
