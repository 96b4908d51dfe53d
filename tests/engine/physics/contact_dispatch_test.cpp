/*
 * Checks how touching and overlapping colliders are reported to the components on both sides as
 * enter, stay and exit. ContactLog keeps the events in order: Changes lists enters and exits, and
 * stays are counted apart. Collision events are handed out after the physics step, so handlers may
 * create objects, and the transforms they read already include that step. Exits can also come
 * outside a step, as when a trigger is disabled. The tests then cover sleeping, destruction,
 * resizing and triggers, where two sides may see one event with opposite signs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_world.hpp"

namespace {

using engine::Vec2;

// On its first collision, builds a new falling body: only possible outside Box2D's step.
class SpawnOnImpact : public engine::Component {
public:
    // Spawns once only, with the pointer as the marker. The position is set before the rigidbody
    // is added, so the body starts at (10, 5), away from the ball and the floor.
    void OnCollisionEnter2D(const engine::Collision2D&) override {
        if (spawned) return;
        auto& o = host().CreateObject("Spawned");
        o.transform().SetPosition({10, 5});
        spawned = &o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>();
        // Read inside the handler to prove that the body is usable at once and not merely queued
        // for later.
        awakeAtOnce = spawned->IsAwake();
    }
    engine::Rigidbody2D* spawned = nullptr;
    bool awakeAtOnce = false;
};

// Which is made first decides which side Box2D's contact calls A; neither may matter.
class ContactsInEitherOrder : public ::testing::TestWithParam<bool> {};

TEST_P(ContactsInEitherOrder, EnterIsDeliveredAfterTheStepToBothSidesWithPointsAndVelocity) {
    test::PhysicsWorld world;
    // When the parameter is true the ball is made before the floor; otherwise this stays null and
    // the ball is made after it.
    engine::Rigidbody2D* early = GetParam() ? &world.Ball("Ball", {0, 3}) : nullptr;
    auto& floor = world.Wall("Floor", {0, 0}, {20, 1});  // top at 0.5
    auto& floorLog = floor.gameObject().AddComponent<test::ContactLog>();
    auto& ball = early ? *early : world.Ball("Ball", {0, 3});  // falls 2 m onto the floor
    auto& ballLog = ball.gameObject().AddComponent<test::ContactLog>();
    auto& spawner = ball.gameObject().AddComponent<SpawnOnImpact>();
    world.Step(60);

    // These stop the test on failure, because the entries returned by First are dereferenced
    // below.
    ASSERT_EQ(ballLog.Count("CollisionEnter"), 1);
    ASSERT_EQ(floorLog.Count("CollisionEnter"), 1);
    const auto& seen = *ballLog.First("CollisionEnter");
    EXPECT_EQ(seen.other, "Floor");
    // Seen from the receiver, collider is the other side's and otherCollider its own. The same
    // holds for the two rigidbodies.
    EXPECT_EQ(seen.collision.collider, &floor);
    EXPECT_EQ(seen.collision.otherCollider, ball.GetComponent<engine::CircleCollider2D>());
    EXPECT_EQ(seen.collision.rigidbody, nullptr) << "the floor has no rigidbody";
    EXPECT_EQ(seen.collision.otherRigidbody, &ball);
    ASSERT_GE(seen.collision.contactCount, 1);
    const auto& point = seen.collision.GetContact(0);
    EXPECT_NEAR(point.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(point.normal.y, 1.0f, 1e-4f) << "from the floor towards the ball";
    EXPECT_NEAR(point.point.y, 0.5f, 0.03f);
    // About sqrt(2 g h) at impact; the floor stands still, so the ball sees it coming up.
    const float impact = std::sqrt(2.0f * 9.81f * 2.0f);
    // The relative velocity is the other side's minus the receiver's: 0 - (-6.26) for the ball,
    // and so the negative of that for the floor.
    EXPECT_NEAR(seen.collision.relativeVelocity.y, impact, 0.1f * impact);
    EXPECT_NEAR(point.relativeVelocity.y, impact, 0.1f * impact);
    // The ball's transform already shows the step that made the contact.
    EXPECT_NEAR(seen.ownPosition.y, 1.0f, 0.15f);

    const auto& floorSeen = *floorLog.First("CollisionEnter");
    EXPECT_EQ(floorSeen.other, "Ball");
    EXPECT_EQ(floorSeen.collision.rigidbody, &ball);
    // The normal points from the other side towards the receiver, so the floor sees it turned
    // round.
    EXPECT_NEAR(floorSeen.collision.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(floorSeen.collision.relativeVelocity.y, -impact, 0.1f * impact);

    // The world was not locked in the handler: the new body exists and falls.
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_TRUE(spawner.awakeAtOnce);
    EXPECT_LT(spawner.spawned->position().y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(FloorFirstOrBallFirst, ContactsInEitherOrder, ::testing::Bool());

TEST(Contacts, StaysWhileTouchingThenExitWhenLifted) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& ball = world.Ball("Ball", {0, 1.2f});
    // A sleeping body reports no stays, so the count below would depend on when Box2D puts the
    // ball to sleep.
    ball.SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    auto& log = ball.gameObject().AddComponent<test::ContactLog>();
    world.Step(30);
    // The fall of 0.2 m takes about 10 of the 30 steps, and the remaining ones each report a stay.
    EXPECT_GE(log.Count("CollisionStay"), 20);
    EXPECT_TRUE(ball.GetComponent<engine::CircleCollider2D>()->IsTouching(
        *world.host.Find("Floor")->GetComponent<engine::BoxCollider2D>()));
    // The argument is a mask with one bit for each layer. The floor is on layer 0, so bit 0
    // matches and bit 5 does not.
    EXPECT_TRUE(ball.GetComponent<engine::CircleCollider2D>()->IsTouchingLayers(1u << 0));
    EXPECT_FALSE(ball.GetComponent<engine::CircleCollider2D>()->IsTouchingLayers(1u << 5));
    ball.SetPosition({0, 5});
    // The contact ends in the step after the move, as the ball is then far from the floor.
    world.Step();
    EXPECT_EQ(log.Changes(),
              (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor"}));
    const int stays = log.Count("CollisionStay");
    world.Step(5);
    EXPECT_EQ(log.Count("CollisionStay"), stays);
    EXPECT_EQ(world.physics.touchingPairCount(), 0u);
}

TEST(Contacts, SleepingBodiesStopReportingStays) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& crate = world.Crate("Crate", {0, 1}, {1, 1});
    auto& log = crate.gameObject().AddComponent<test::ContactLog>();
    // The crate starts exactly on the floor, with its centre at 0.5 + 0.5, so it is at rest from
    // the beginning and two seconds are ample.
    world.Step(100);  // Box2D sleeps a body at rest for half a second
    ASSERT_TRUE(crate.IsSleeping());
    const int stays = log.Count("CollisionStay");
    world.Step(10);
    EXPECT_EQ(log.Count("CollisionStay"), stays);
    crate.WakeUp();
    world.Step();
    // Waking resumes the stays, one for each step, without another enter: the contact was kept
    // while the crate slept.
    EXPECT_EQ(log.Count("CollisionStay"), stays + 1);
}

TEST(Contacts, CollisionsOfAChildColliderReachItAndItsRigidbodysObject) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& body = world.Object("Body", {0, 3});
    auto& rb = body.AddComponent<engine::Rigidbody2D>();
    auto& bodyLog = body.AddComponent<test::ContactLog>();
    // The hand has no rigidbody of its own, so its collider becomes part of the body's. Its
    // position is given in world space, 1 m below the body.
    auto& hand = world.Object("Hand", {0.5f, 2.0f}, &body.transform());  // a compound part
    hand.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    auto& handLog = hand.AddComponent<test::ContactLog>();
    world.Step(80);
    EXPECT_EQ(hand.GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), &rb);
    EXPECT_EQ(handLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(bodyLog.Count("CollisionEnter"), 1);
    // The body's object has no collider, so the event it gets must name the hand's as its own
    // side.
    EXPECT_EQ(bodyLog.First("CollisionEnter")->collision.otherCollider,
              hand.GetComponent<engine::BoxCollider2D>());
    // The hand carried the body: it rests on the floor, the body's origin above it.
    EXPECT_NEAR(hand.transform().position().y, 0.75f, 0.03f);
    EXPECT_NEAR(body.transform().position().y, 1.75f, 0.03f);
}

TEST(Contacts, DestroyingATouchingObjectTellsTheOtherWhileBothStillExist) {
    test::PhysicsWorld world;
    auto& floor = world.Wall("Floor", {0, 0}, {20, 1});
    auto& floorLog = floor.gameObject().AddComponent<test::ContactLog>();
    auto& ball = world.Ball("Ball", {0, 1.2f});
    std::vector<std::string> ballJournal;  // outlives the ball
    // The log is destroyed together with the ball, so it writes into a list that can still be read
    // afterwards.
    ball.gameObject().AddComponent<test::ContactLog>(&ballJournal);
    world.Step(10);
    world.host.Destroy(ball.gameObject());
    world.Step();
    // The exit carries the name of the ball, so it has to be delivered before the ball is gone.
    EXPECT_EQ(floorLog.Changes(),
              (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}));
    EXPECT_EQ(ballJournal,
              (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor"}));
    EXPECT_EQ(world.physics.touchingPairCount(), 0u);
    // The floor is still there but is not counted, as it has no rigidbody.
    EXPECT_EQ(world.physics.bodyCount(), 0u);
}

TEST(Contacts, ResizingATouchingColliderIsNoNewCollision) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& crate = world.Crate("Crate", {0, 1}, {1, 1});
    auto& log = crate.gameObject().AddComponent<test::ContactLog>();
    world.Step(20);
    // This and the two type changes fall between steps while the crate touches the floor. None of
    // them may show up as an exit followed by an enter.
    crate.GetComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1.0f});
    crate.SetBodyType(engine::RigidbodyType2D::Kinematic);
    crate.SetBodyType(engine::RigidbodyType2D::Dynamic);
    world.Step(5);
    EXPECT_EQ(log.Changes(), (std::vector<std::string>{"CollisionEnter:Floor"}));
    // Made into a trigger, it stops colliding and starts overlapping.
    crate.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    // The exit of the collision comes before the enter of the trigger, both within this one step.
    world.Step();
    EXPECT_EQ(log.Changes(),
              (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor",
                                        "TriggerEnter:Floor"}));
}

// ---- triggers ---------------------------------------------------------------------------------

struct TriggerLane {
    // A ball of radius 0.25 flies along y 0 towards a zone that covers x -1 to 1. They overlap
    // while the ball's centre is between -1.25 and 1.25.
    test::PhysicsWorld world;
    engine::BoxCollider2D& zone = world.Wall("Zone", {0, 0}, {2, 2});
    test::ContactLog& zoneLog = zone.gameObject().AddComponent<test::ContactLog>();
    engine::Rigidbody2D& ball = world.Ball("Ball", {-3, 0}, 0.25f);
    test::ContactLog& ballLog = ball.gameObject().AddComponent<test::ContactLog>();

    // Runs after all the members are built. Without gravity the ball keeps its height and its
    // speed, 0.1 m per step, so its place after any number of steps is known.
    TriggerLane() {
        zone.SetIsTrigger(true);
        ball.SetGravityScale(0.0f);
        ball.SetVelocity({5, 0});
    }
};

TEST(Triggers, EnterStayAndExitReachBothSidesAndNothingIsPushed) {
    TriggerLane lane;
    lane.world.Step(60);  // 6 m: through the zone and out
    EXPECT_EQ(lane.ballLog.Changes(),
              (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(lane.zoneLog.Changes(),
              (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    // Overlapping for 2.5 m at 5 m/s: about 25 steps, the first of them the enter.
    EXPECT_NEAR(lane.ballLog.Count("TriggerStay"), 24, 2);
    EXPECT_EQ(lane.zoneLog.Count("TriggerStay"), lane.ballLog.Count("TriggerStay"));
    const auto& enter = *lane.ballLog.First("TriggerEnter");
    // After 18 steps the ball is at -1.2, the first position past -1.25. The bounds allow for an
    // enter a step or so early or late.
    EXPECT_GT(enter.ownPosition.x, -1.35f);
    EXPECT_LT(enter.ownPosition.x, -1.0f);
    // An unchanged speed shows that the zone did not slow the ball.
    EXPECT_NEAR(lane.ball.velocity().x, 5.0f, 1e-5f);
    EXPECT_EQ(lane.ballLog.Count("CollisionEnter"), 0);
}

TEST(Triggers, DisablingATriggerWhileInsideExitsAtOnceAndEnablingEntersAgain) {
    TriggerLane lane;
    // Thirty steps bring the ball from -3 to 0, the middle of the zone.
    lane.world.Step(30);  // inside
    ASSERT_EQ(lane.ballLog.Changes(), (std::vector<std::string>{"TriggerEnter:Zone"}));
    lane.zone.SetEnabled(false);
    // Checked before the next step, because disabling has to deliver the exits on its own.
    EXPECT_EQ(lane.ballLog.Changes(),
              (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(lane.zoneLog.Changes(),
              (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    const int stays = lane.ballLog.Count("TriggerStay");
    lane.world.Step();
    EXPECT_EQ(lane.ballLog.Count("TriggerStay"), stays);
    // Stopping the ball keeps it inside, so the enter after enabling comes from the overlap and
    // not from movement.
    lane.ball.SetVelocity({0, 0});
    lane.zone.SetEnabled(true);
    lane.world.Step();
    EXPECT_EQ(lane.ballLog.Changes().back(), "TriggerEnter:Zone");
}

}  // namespace
