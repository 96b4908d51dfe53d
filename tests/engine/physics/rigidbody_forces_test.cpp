/*
 * Checks how forces, mass, gravity, sleep and the simulated switch act on a rigidbody, mostly
 * against values worked out by hand. Impulses and mass changes are read back without a step,
 * whereas plain forces and gravity need one to show. The force and mass tests share a weightless
 * crate of known mass, and the others build worlds with a floor or free-falling balls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_world.hpp"

namespace {

using engine::ForceMode2D;
using engine::Vec2;

struct Floating {
    test::PhysicsWorld world;
    engine::Rigidbody2D& crate = world.Crate("Crate", {0, 0}, {2, 1});  // 2 m² of shape

    Floating() {
        world.physics.gravity = {0, 0};
        crate.SetMass(2.0f);
        // Without angular drag a spin keeps its value, so it can be compared with the plain
        // formula.
        crate.SetAngularDrag(0.0f);
    }
};

TEST(Forces, ImpulsesChangeVelocityAtOnceAndForcesOverAStep) {
    Floating f;
    f.crate.AddForce({4, 0}, ForceMode2D::Impulse);
    // Read before any step: 4 N·s / 2 kg = 2 m/s.
    EXPECT_NEAR(f.crate.velocity().x, 2.0f, 1e-6f);
    f.crate.AddForce({0, 10});  // 5 m/s² for one step
    f.world.Step();
    EXPECT_NEAR(f.crate.velocity().y, 5.0f * test::kStep, 1e-6f);
    // The force was used up by the first step, so the speed must stay at 5 · 0.02 = 0.1 m/s and
    // not reach 0.2.
    f.world.Step();
    EXPECT_NEAR(f.crate.velocity().y, 5.0f * test::kStep, 1e-6f) << "a force lasts one step";
}

TEST(Forces, AForceAtAPointAboveTheCentreTurnsTheBodyClockwise) {
    Floating f;
    f.crate.AddForceAtPosition({4, 0}, {0, 0.5f}, ForceMode2D::Impulse);
    EXPECT_NEAR(f.crate.velocity().x, 2.0f, 1e-5f);
    // Angular impulse -2 N·m·s about the centre; inertia m (w² + h²) / 12 = 2·5/12.
    const float inertia = 2.0f * 5.0f / 12.0f;
    EXPECT_NEAR(f.crate.inertia(), inertia, 1e-4f);
    // Angular velocity is in degrees per second: -2 / 0.833 = -2.4 rad/s, about -137.5°/s.
    EXPECT_NEAR(f.crate.angularVelocity(), -2.0f / inertia * engine::kRad2Deg, 1e-2f);
    const float before = f.crate.angularVelocity();
    // Adds 1 / 0.833 = 1.2 rad/s, which leaves the crate turning at -1.2 rad/s.
    f.crate.AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(f.crate.angularVelocity() - before, 1.0f / inertia * engine::kRad2Deg, 1e-2f);
    // A point 1 m above the centre moves at vx - ω · y = 2 + 1.2 · 1 = 3.2 m/s.
    EXPECT_NEAR(f.crate.GetPointVelocity({0, 1}).x,
                2.0f - f.crate.angularVelocity() * engine::kDeg2Rad * 1.0f, 1e-4f);
}

TEST(Forces, AMovedCentreOfMassKeepsMassAndInertiaAndTakesTheTurningPoint) {
    Floating f;
    // Taken before the centre moves, because the inertia about the centre of mass must come out
    // the same afterwards.
    const float inertia = f.crate.inertia();
    f.crate.SetCenterOfMass({0.0f, 0.5f});
    EXPECT_EQ(f.crate.centerOfMass(), (Vec2{0.0f, 0.5f}));
    EXPECT_NEAR(f.crate.worldCenterOfMass().y, 0.5f, 1e-6f);
    EXPECT_NEAR(f.crate.mass(), 2.0f, 1e-6f);
    EXPECT_NEAR(f.crate.inertia(), inertia, 1e-4f);
    // A push through the new centre moves the body without turning it.
    f.crate.AddForceAtPosition({4, 0}, {0, 0.5f}, ForceMode2D::Impulse);
    EXPECT_NEAR(f.crate.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(f.crate.angularVelocity(), 0.0f, 1e-4f);
    f.crate.SetCenterOfMass({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    EXPECT_EQ(f.crate.centerOfMass(), (Vec2{0.0f, 0.5f})) << "a bad centre is ignored";
    f.crate.ResetCenterOfMass();
    EXPECT_NEAR(f.crate.worldCenterOfMass().y, 0.0f, 1e-6f);
}

TEST(Forces, AKinematicBodyKeepsItsCentreOfMassForWhenItIsFreed) {
    Floating f;
    // Box2D gives a kinematic body no mass, so a centre set in this state has to be remembered
    // until the body is dynamic again.
    f.crate.SetBodyType(engine::RigidbodyType2D::Kinematic);
    f.world.Step();
    EXPECT_NEAR(f.crate.centerOfMass().y, 0.0f, 1e-6f) << "the shapes' centre";
    f.crate.SetCenterOfMass(f.crate.centerOfMass() + Vec2{0.0f, 0.25f});
    f.crate.SetBodyType(engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(f.crate.worldCenterOfMass().y, 0.25f, 1e-6f);
    EXPECT_NEAR(f.crate.mass(), 2.0f, 1e-6f);
}

TEST(Forces, BadValuesAreIgnored) {
    Floating f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    f.crate.AddForce({nan, 0}, ForceMode2D::Impulse);
    // The force itself is valid, but the infinite point must cause the whole call to be dropped;
    // otherwise the step would leave a small velocity.
    f.crate.AddForceAtPosition({1, 0}, {std::numeric_limits<float>::infinity(), 0});
    f.crate.SetVelocity({0, nan});
    f.crate.SetMass(nan);
    f.world.Step();
    // A NaN that got through would fail this check, as it equals nothing, not even itself.
    EXPECT_EQ(f.crate.velocity(), (Vec2{0, 0}));
    EXPECT_NEAR(f.crate.mass(), 2.0f, 1e-6f);
}

TEST(Mass, SetMassOrAutomaticMassFromDensityAndArea) {
    Floating f;
    EXPECT_NEAR(f.crate.mass(), 2.0f, 1e-6f);
    auto& box = *f.crate.GetComponent<engine::BoxCollider2D>();
    box.SetDensity(3.0f);
    EXPECT_NEAR(f.crate.mass(), 2.0f, 1e-6f) << "density only counts with useAutoMass";
    f.crate.SetUseAutoMass(true);
    // Density 3 times 2 m² gives 6 kg; shrinking the box to 1 m² below halves that without a step.
    EXPECT_NEAR(f.crate.mass(), 6.0f, 1e-4f);
    box.SetSize({1, 1});
    EXPECT_NEAR(f.crate.mass(), 3.0f, 1e-4f);
    // A second collider on a child adds to the same body.
    auto& extra = f.world.Object("Extra", {3, 0}, &f.crate.transform());
    // The child's 1 m² box adds 1 kg to the crate's 3, so the centre lies at (3 · 0 + 1 · 3) / 4 =
    // 0.75.
    extra.AddComponent<engine::BoxCollider2D>().SetDensity(1.0f);
    EXPECT_NEAR(f.crate.mass(), 4.0f, 1e-4f);
    EXPECT_NEAR(f.crate.worldCenterOfMass().x, 0.75f, 1e-4f);
    f.crate.SetUseAutoMass(false);
    EXPECT_NEAR(f.crate.mass(), 2.0f, 1e-6f);
    // The two boxes have equal areas, so each gets half of the set mass despite their densities,
    // and the centre is midway between 0 and 3.
    EXPECT_NEAR(f.crate.worldCenterOfMass().x, 1.5f, 1e-4f) << "a set mass is spread by area";
}

TEST(Gravity, GlobalGravityAndPerBodyScaleApplyAtTheNextStep) {
    test::PhysicsWorld world;
    auto& normal = world.Ball("Normal", {0, 0});
    auto& light = world.Ball("Light", {5, 0});
    light.SetGravityScale(0.5f);
    auto& none = world.Ball("None", {10, 0});
    none.SetGravityScale(0.0f);
    world.Step(10);
    // Ten steps are 0.2 s, so the normal ball reaches -1.962 m/s and the light one half of that.
    EXPECT_NEAR(normal.velocity().y, -9.81f * 0.2f, 1e-3f);
    EXPECT_NEAR(light.velocity().y, -9.81f * 0.1f, 1e-3f);
    EXPECT_EQ(none.velocity().y, 0.0f);
    world.physics.gravity = {2, 0};  // a scene without weight, drifting sideways
    world.Step(10);
    // The downward speed is kept, since the new gravity has no vertical part.
    EXPECT_NEAR(normal.velocity().y, -9.81f * 0.2f, 1e-3f);
    EXPECT_NEAR(normal.velocity().x, 0.4f, 1e-4f);
    EXPECT_NEAR(light.velocity().x, 0.2f, 1e-4f);
}

TEST(Sleep, BodiesAtRestSleepUnlessToldNeverToAndWakeWhenAsked) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& dozer = world.Crate("Dozer", {-2, 1}, {1, 1});
    auto& insomniac = world.Crate("Insomniac", {2, 1}, {1, 1});
    insomniac.SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    // Two seconds at rest, well over the half second Box2D waits before it lets a body sleep.
    world.Step(100);
    EXPECT_TRUE(dozer.IsSleeping());
    EXPECT_TRUE(insomniac.IsAwake());
    dozer.WakeUp();
    EXPECT_TRUE(dozer.IsAwake());
    // NeverSleep only stops the body from dozing off by itself; an explicit call still works.
    insomniac.Sleep();
    EXPECT_TRUE(insomniac.IsSleeping());
    // An impulse wakes a sleeper.
    dozer.Sleep();
    dozer.AddForce({0, 5}, ForceMode2D::Impulse);
    EXPECT_TRUE(dozer.IsAwake());
}

TEST(Sleep, StartAsleepWaitsUntilWoken) {
    test::PhysicsWorld world;
    auto& held = world.Object("Held", {0, 3});
    held.SetActive(false);  // set up before it joins the world, as a scene would
    auto& rb = held.AddComponent<engine::Rigidbody2D>();
    rb.SetSleepMode(engine::RigidbodySleepMode2D::StartAsleep);
    held.AddComponent<engine::CircleCollider2D>();
    held.SetActive(true);
    world.Step(10);
    // Exact, because a body that sleeps from the start is not moved at all, even with nothing
    // below it.
    EXPECT_EQ(rb.position().y, 3.0f);
    rb.WakeUp();
    world.Step(10);
    EXPECT_LT(rb.position().y, 3.0f);
}

TEST(Simulated, AnUnsimulatedBodyHoldsStillAndTouchesNothing) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& ball = world.Ball("Ball", {0, 1.2f});
    auto& log = ball.gameObject().AddComponent<test::ContactLog>();
    // The ball starts 0.2 m above the floor and needs about ten steps to land, so 20 make sure of
    // the contact.
    world.Step(20);
    ball.SetSimulated(false);
    // The exit must be reported by SetSimulated itself, as no step runs in between.
    EXPECT_EQ(log.Changes(),
              (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor"}));
    // Moved while out of the simulation, so the body has to take up this position when it returns.
    ball.transform().SetPosition({0, 3});
    world.Step(10);
    EXPECT_EQ(ball.transform().position().y, 3.0f);
    ball.SetSimulated(true);
    world.Step(10);
    EXPECT_LT(ball.position().y, 3.0f) << "starts again where the transform put it";
}

}  // namespace
