/*
 * Checks that Destroy takes a body out of the physics world at the call itself, not when the frame
 * ends. One test destroys a body from inside its own collision callback; the other destroys a
 * parent and detaches its child before another frame runs. Both read bodyCount, which leaves out
 * the bodies of plain walls.
 */
#include <gtest/gtest.h>

#include "physics_world.hpp"

namespace {

// A bullet that destroys itself on its first contact: from then on it is out of the world, in
// the same frame, for both sides.
TEST(DestroyedObject, LeavesTheWorldAtOnceNotAtTheEndOfTheFrame) {
    struct Bullet : engine::Component {
        int staysAfter = 0, fixedAfter = 0;
        bool hit = false;
        void OnCollisionEnter2D(const engine::Collision2D&) override {
            hit = true;
            host().Destroy(gameObject());
        }
        // Adding the bool counts just the calls that arrive after Destroy, since hit turns true
        // right before it.
        void OnCollisionStay2D(const engine::Collision2D&) override { staysAfter += hit; }
        void FixedUpdate() override { fixedAfter += hit; }
    };
    test::PhysicsWorld w;
    engine::BoxCollider2D& wall = w.Wall("Wall", {0, 0}, {4, 1});
    auto& wallLog = wall.gameObject().AddComponent<test::ContactLog>();
    engine::Rigidbody2D& ball = w.Ball("Bullet", {0, 0.9f});
    auto& bullet = ball.gameObject().AddComponent<Bullet>();
    // Starting at -1 makes the expected 0 prove that Report::OnDestroy ran and copied the counters
    // out of the dying object.
    int stays = -1, fixedUpdates = -1;
    struct Report : engine::Component {
        Bullet* b;
        int* stays;
        int* fixed;
        Report(Bullet* b, int* s, int* f) : b(b), stays(s), fixed(f) {}
        void OnDestroy() override {
            *stays = b->staysAfter;
            *fixed = b->fixedAfter;
        }
    };
    ball.gameObject().AddComponent<Report>(&bullet, &stays, &fixedUpdates);
    w.host.Frame(10 * test::kStep);  // ten fixed steps in one frame
    EXPECT_EQ(stays, 0);
    EXPECT_EQ(fixedUpdates, 0);
    EXPECT_EQ(wallLog.Changes(),
              (std::vector<std::string>{"CollisionEnter:Bullet", "CollisionExit:Bullet"}));
    EXPECT_EQ(wallLog.Count("CollisionStay"), 0);
    EXPECT_EQ(w.physics.bodyCount(), 0u) << "taken out when destroyed, not when freed";
}

}  // namespace

namespace {

TEST(DestroyedObject, APartTakenAwayFromADyingParentStaysInTheWorld) {
    test::PhysicsWorld w;
    w.Wall("Floor", {0, 0}, {20, 1});
    engine::GameObject& fighter = w.Object("Fighter", {0, 3});
    engine::Rigidbody2D& sword = w.Ball("Sword", {0, 3});
    sword.transform().SetParent(&fighter.transform());
    w.Step();
    w.host.Destroy(fighter);
    EXPECT_EQ(w.physics.bodyCount(), 0u);
    // No frame has run since Destroy, so the sword leaves while its parent is still dying, and its
    // body counts again at once.
    sword.transform().SetParent(nullptr);
    EXPECT_EQ(w.physics.bodyCount(), 1u);
    w.Step(100);
    // Floor top 0.5 plus radius 0.5 gives 1.0.
    EXPECT_NEAR(sword.position().y, 1.0f, 0.05f) << "it fell onto the floor";
}

}  // namespace
