/*
 * Drives small physics worlds step by step and compares a Rigidbody2D's own position and velocity,
 * the transform of its object and the motion the scenario calls for. For kinematic bodies the
 * transform leads and the body follows by velocity; for dynamic bodies the body leads and the
 * transform shows it. One fixed step is 0.02 s, so expected speeds are the distance per step times
 * 50. Several tests set gravity to zero before stepping, so that only the motion under test
 * remains.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box2d_convert.hpp"
#include "physics_world.hpp"

namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

// Moves its object's transform a fixed amount every fixed step, like an animation would.
class Slide : public engine::Component {
public:
    explicit Slide(Vec2 perStep, float degreesPerStep = 0.0f)
        : step(perStep), turn(degreesPerStep) {}
    // A step of 0.1 units every 0.02 s reads as 5 m/s. The values are added to the local position
    // and rotation, which equal the world ones here because the tests put this component on
    // objects without a parent.
    void FixedUpdate() override {
        if (!running) return;
        transform().SetLocalPosition(transform().localPosition() + step);
        transform().SetLocalRotation(transform().localRotation() + turn);
    }
    Vec2 step;
    float turn;
    bool running = true;
};

TEST(KinematicBody, FollowsItsTransformByVelocitySoContactsRespond) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& paddle = world.Crate("Paddle", {-2, 0}, {0.5f, 2}, RigidbodyType2D::Kinematic);
    auto& slide = paddle.gameObject().AddComponent<Slide>(Vec2{0.1f, 0}, 1.0f);  // 5 m/s, 50°/s
    auto& ball = world.Ball("Ball", {0, 0}, 0.25f);
    // Five steps bring the paddle's centre from -2 to -1.5, still clear of the ball at 0, so the
    // speeds are read before any contact. The next twenty would carry the centre to 0.5, past
    // where the ball started, so the ball must have been hit by then.
    world.Step(5);
    EXPECT_NEAR(paddle.velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(paddle.angularVelocity(), 50.0f, 1e-2f);
    EXPECT_NEAR(paddle.position().x, paddle.transform().position().x, 1e-5f);
    EXPECT_NEAR(paddle.rotation(), paddle.transform().rotation(), 1e-3f);
    world.Step(20);
    EXPECT_GT(ball.velocity().x, 4.0f) << "struck by a moving body, not by one that teleports";
    // The transform stops: so does the body.
    slide.running = false;
    world.Step(2);
    EXPECT_EQ(paddle.velocity().x, 0.0f);
    EXPECT_EQ(paddle.angularVelocity(), 0.0f);
}

TEST(KinematicBody, SwitchedToDynamicKeepsItsVelocity) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& part = world.Crate("Part", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    auto& slide = part.gameObject().AddComponent<Slide>(Vec2{0.06f, 0.02f}, -2.0f);
    world.Step(10);
    // The slide stops before the switch. Otherwise it would go on moving the transform of a
    // dynamic body, which counts as a teleport, and the distance below would not come from the
    // body's velocity alone: 3 m/s over ten steps is 0.6.
    slide.running = false;
    part.SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(part.velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(part.velocity().y, 1.0f, 1e-3f);
    EXPECT_NEAR(part.angularVelocity(), -100.0f, 1e-2f);
    const float x = part.position().x;
    world.Step(10);
    EXPECT_NEAR(part.position().x - x, 0.6f, 1e-3f) << "flies on as the animation left it";
}

// Treated as motion, 50 units within one step would be 2500 m/s. Both checks are exact, because a
// placement must set the position and leave no velocity behind.
TEST(KinematicBody, PlacedBeforeItsFirstStepIsNotFlungThere) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& part = world.Crate("Part", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    part.transform().SetPosition({50, 0});  // spawned, then placed
    world.Step();
    EXPECT_EQ(part.velocity().x, 0.0f);
    EXPECT_EQ(part.position().x, 50.0f);
}

TEST(KinematicBody, AFighterTurningAroundPlacesItsPartsInsteadOfSwingingThem) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& fighter = world.Object("Fighter", {0, 0});
    auto& hand = world.Object("Hand", {0.8f, 1.0f}, &fighter.transform());
    auto& rb = hand.AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    hand.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
    world.Step();
    // Mirroring the parent sends the hand from x = 0.8 to -0.8 in one step. Those 1.6 units over
    // 0.02 s are the 80 m/s that must not appear, while the 0.1 units walked afterwards must show
    // up as 5 m/s.
    fighter.transform().SetLocalScale({-1, 1});
    world.Step();
    EXPECT_NEAR(rb.position().x, -0.8f, 1e-5f);
    EXPECT_EQ(rb.velocity().x, 0.0f) << "no 80 m/s swing through whatever is in front";
    fighter.transform().SetLocalPosition({0.1f, 0});  // and then walks: that is motion
    world.Step();
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-3f);
}

// One step has to cover the whole move, 0.2 units in x or 10 m/s, and the speed used for it must
// be gone once the step ends. Gravity stays on, since it does not act on kinematic bodies.
TEST(KinematicBody, MovePositionTravelsByVelocityAndRestoresItAfter) {
    test::PhysicsWorld world;
    auto& lift = world.Crate("Lift", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
    lift.MovePosition({0.2f, 0.1f});
    lift.MoveRotation(10.0f);
    world.Step();
    EXPECT_NEAR(lift.position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(lift.position().y, 0.1f, 1e-5f);
    EXPECT_NEAR(lift.rotation(), 10.0f, 1e-3f);
    EXPECT_NEAR(lift.transform().position().x, 0.2f, 1e-5f);
    EXPECT_EQ(lift.velocity().x, 0.0f);
}

TEST(DynamicBody, DrivesTheWorldTransformOfAChildOfATurnedScaledMirroredParent) {
    test::PhysicsWorld world;
    auto& parent = world.Object("Parent", {10, 5});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({-2, 2});
    auto& child = world.Object("Child", {10, 7}, &parent.transform());
    auto& rb = child.AddComponent<engine::Rigidbody2D>();
    child.AddComponent<engine::CircleCollider2D>();
    rb.SetAngularVelocity(90.0f);
    rb.SetAngularDrag(0.0f);
    world.Step(50);  // one second of free fall and spin
    const Vec2 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    // The ideal fall is 4.905 units. Box2D updates velocity before position, so fifty steps fall
    // about 2 percent further, near 5.0, and the tolerance of 0.15 leaves room for that.
    EXPECT_NEAR(p.y, 7.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.x, rb.position().x, 1e-4f);
    EXPECT_NEAR(p.y, rb.position().y, 1e-4f);
    EXPECT_NEAR(child.transform().rotation(), rb.rotation(), 1e-3f);
    EXPECT_NEAR(rb.rotation(), 90.0f + 90.0f, 0.5f) << "started at the parent's 90°";
    EXPECT_EQ(parent.transform().position(), (Vec2{10, 5})) << "the parent stays put";
}

TEST(DynamicBody, PartsOfAParentedChainAllShowTheirOwnBodies) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, -3}, {20, 1});
    // A limb tree: each part a dynamic body, parented like a ragdoll's bones; the bodies are
    // made hand first, so writing them back in that order would undo the hand.
    auto& torsoObject = world.Object("Torso", {0, 2});
    auto& arm = world.Object("Arm", {0.6f, 2.2f}, &torsoObject.transform());
    auto& hand = world.Object("Hand", {1.1f, 2.2f}, &arm.transform());
    auto& handRb = hand.AddComponent<engine::Rigidbody2D>();
    hand.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
    auto& armRb = arm.AddComponent<engine::Rigidbody2D>();
    arm.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.2f});
    auto& torso = torsoObject.AddComponent<engine::Rigidbody2D>();
    torsoObject.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 1});
    torso.SetAngularVelocity(200);
    armRb.SetAngularVelocity(-300);
    handRb.SetVelocity({2, 3});
    for (int i = 0; i < 80; ++i) {
        world.Step();
        for (engine::Rigidbody2D* rb : {&torso, &armRb, &handRb}) {
            ASSERT_NEAR(rb->transform().position().x, rb->position().x, 1e-4f)
                << rb->gameObject().name();
            ASSERT_NEAR(rb->transform().position().y, rb->position().y, 1e-4f)
                << rb->gameObject().name();
            // Angles are compared modulo a full turn. The arm starts at -300 degrees per second
            // and the run lasts 1.6 s, so a plain difference could be off by 360 while both
            // describe the same pose.
            ASSERT_NEAR(engine::WrapDegrees(rb->transform().rotation() - rb->rotation()), 0.0f,
                        1e-2f);
        }
    }
}

TEST(DynamicBody, MovingTheTransformTeleportsItAndKeepsItsVelocity) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& ball = world.Ball("Ball", {0, 0});
    ball.SetVelocity({1, 0});
    world.Step(5);
    // The step after the move still advances the ball at 1 m/s, which adds 0.02 to the new x of
    // -20.
    ball.transform().SetPosition({-20, 4});
    world.Step();
    EXPECT_NEAR(ball.position().x, -20.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(ball.position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-5f);
}

TEST(Interpolation, ShowsTheBodyBetweenItsLastTwoStepsAndYieldsToCode) {
    test::PhysicsWorld world;
    world.physics.gravity = {0, 0};
    auto& smooth = world.Ball("Smooth", {0, 0});
    smooth.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    auto& plain = world.Ball("Plain", {0, 5});
    auto& ahead = world.Ball("Ahead", {0, 10});
    ahead.SetInterpolation(engine::RigidbodyInterpolation2D::Extrapolate);
    for (auto* rb : {&smooth, &plain, &ahead}) rb->SetVelocity({1, 0});
    world.Step(10);                                              // x = 0.2 after ten steps
    world.host.Frame(0.01);                                      // half a step: no step runs
    // Half way through a step, interpolation gives 0.18 + 0.5 * 0.02 = 0.19, and extrapolation
    // carries on from the latest step to 0.20 + 0.5 * 0.02 = 0.21.
    EXPECT_NEAR(smooth.transform().position().x, 0.19f, 1e-4f);  // between 0.18 and 0.20
    EXPECT_NEAR(plain.transform().position().x, 0.20f, 1e-4f);
    EXPECT_NEAR(ahead.transform().position().x, 0.21f, 1e-4f);
    EXPECT_NEAR(smooth.position().x, 0.20f, 1e-4f) << "the body itself is where it is";
    world.host.Frame(0.01);  // completes the step
    // The body is now at 0.22 after its eleventh step, yet the interpolated transform shows the
    // start of that interval: it trails the body by up to one step.
    EXPECT_NEAR(smooth.transform().position().x, 0.20f, 1e-4f);

    // Code that moves the transform between steps wins over the interpolation.
    smooth.transform().SetPosition({5, 0});
    world.host.Frame(0.01);
    EXPECT_EQ(smooth.transform().position().x, 5.0f);
    world.host.Frame(0.01);
    EXPECT_NEAR(smooth.position().x, 5.02f, 1e-4f);
}

TEST(Determinism, TheSameSceneStepsToTheSameBits) {
    auto run = [] {
        test::PhysicsWorld world;
        world.Wall("Floor", {0, 0}, {20, 1});
        std::vector<engine::Rigidbody2D*> bodies;
        for (int i = 0; i < 30; ++i) {
            // Columns are 0.37 apart, less than a ball's diameter of 0.5, so falling bodies strike
            // each other and the result depends on the order in which contacts are solved.
            const Vec2 at{0.37f * static_cast<float>(i % 6) - 1.0f,
                          1.0f + 0.6f * static_cast<float>(i)};
            bodies.push_back(i % 2 ? &world.Ball("b", at, 0.25f)
                                   : &world.Crate("c", at, {0.5f, 0.4f}));
        }
        world.Step(200);
        std::vector<float> out;
        for (auto* rb : bodies)
            out.insert(out.end(), {rb->position().x, rb->position().y, rb->rotation()});
        return out;
    };
    // Compared without tolerance: a difference in the last bit of one float fails the test.
    EXPECT_EQ(run(), run());
}

}  // namespace
