#include <gtest/gtest.h>

#include "engine/animation/animation_service.hpp"
#include "engine/animation/animator.hpp"
#include "tests/engine/animation/animation_fixture.hpp"
#include "tests/engine/physics/physics_world.hpp"

namespace {

using engine::Vec2;

// A posed fighter: its arm is a kinematic body two levels below the animated object, swung
// 2 units to the right and turned by 90 degrees over one second.
struct PosedFighter : test::PhysicsWorld {
    engine::GameObject& fighter = Object("Fighter", {0, 0});
    engine::GameObject& body = Object("Body", {0, 0}, &fighter.transform());
    engine::GameObject& arm = Object("Arm", {0, 0}, &body.transform());
    engine::Rigidbody2D& armBody = arm.AddComponent<engine::Rigidbody2D>();
    engine::Animator* animator = nullptr;

    PosedFighter() {
        host.AddService(std::make_unique<engine::AnimationService>());
        physics.gravity = {0, 0};
        armBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
        arm.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        auto swing = test::Clip("Swing");
        swing->SetLocalPosition("Body/Arm", {{0.0f, {0, 0}}, {1.0f, {2, 0}}})
            .SetLocalRotation("Body/Arm", {{0.0f, 0.0f}, {1.0f, 90.0f}});
        animator = &fighter.AddComponent<engine::Animator>();
        animator->AddState("Swing", swing);
    }
};

TEST(AnimatedKinematicBody, FollowsItsAnimatedTransformByVelocityAndPushesWhatItMeets) {
    PosedFighter f;
    engine::Rigidbody2D& ball = f.Ball("Ball", {1.5f, 0}, 0.25f);
    f.Step(25);  // half a second
    // The transform is the clip's; the body, one step behind, moves at the clip's speed.
    EXPECT_NEAR(f.arm.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.armBody.position().x, 1.0f - 2.0f * test::kStep, 1e-4f);
    EXPECT_NEAR(f.armBody.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(f.armBody.angularVelocity(), 90.0f, 0.1f);

    f.Step(35);  // past the end
    EXPECT_TRUE(f.animator->GetCurrentStateInfo().finished);
    EXPECT_EQ(f.arm.transform().localPosition(), (Vec2{2, 0}));  // physics wrote nothing back
    EXPECT_NEAR(f.armBody.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(f.armBody.rotation(), 90.0f, 1e-3f);
    EXPECT_EQ(f.armBody.velocity(), (Vec2{0, 0}));  // the pose holds: so does the body
    EXPECT_GT(ball.velocity().x, 1.0f);             // the swing hit the ball on its way
    EXPECT_GT(ball.position().x, 2.0f);
}

TEST(AnimatedKinematicBody, StopsWhereItIsWhenTheAnimatorIsSwitchedOff) {
    PosedFighter f;
    f.Step(25);
    f.animator->SetEnabled(false);
    const Vec2 held = f.arm.transform().position();
    f.Step(5);
    EXPECT_EQ(f.arm.transform().position(), held);
    EXPECT_NEAR(f.armBody.position().x, held.x, 1e-5f);
    EXPECT_EQ(f.armBody.velocity(), (Vec2{0, 0}));
}

}  // namespace
