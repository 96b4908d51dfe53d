#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "physics_world.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Vec2;

// A crate rests on the floor; one ball is dropped on it ignoring it, another not.
struct DropScene {
    // The world must stay the first member, since the initialisers below build their objects in it
    // and keep references to them.
    test::PhysicsWorld world;
    BoxCollider2D& floor = world.Wall("Floor", {0, 0}, {20, 1});        // top at 0.5
    engine::Rigidbody2D& crate = world.Crate("Crate", {0, 1}, {4, 1});  // top at 1.5
    // The two balls fall at x -1 and 1, both above the crate, which spans -2 to 2. A radius of
    // 0.25 makes the resting height 0.75 on the floor and 1.75 on the crate.
    engine::Rigidbody2D& ghost = world.Ball("Ghost", {-1, 4}, 0.25f);
    engine::Rigidbody2D& solid = world.Ball("Solid", {1, 4}, 0.25f);
    test::ContactLog& ghostLog = ghost.gameObject().AddComponent<test::ContactLog>();

    BoxCollider2D& crateCollider() { return *crate.GetComponent<BoxCollider2D>(); }
    CircleCollider2D& ghostCollider() { return *ghost.GetComponent<CircleCollider2D>(); }
    CircleCollider2D& solidCollider() { return *solid.GetComponent<CircleCollider2D>(); }
};

TEST(IgnoreCollision, IgnoredPairPassesThroughWhileAThirdColliderStillCollides) {
    DropScene s;
    s.world.physics.IgnoreCollision(s.ghostCollider(), s.crateCollider());
    s.world.Step(150);
    // The ghost went through the crate and landed on the floor; the solid ball sits on the crate.
    EXPECT_NEAR(s.ghost.position().y, 0.75f, 0.02f);
    EXPECT_NEAR(s.solid.position().y, 1.75f, 0.02f);
    // The crate must not have been pushed while the ghost passed through it.
    EXPECT_NEAR(s.crate.position().y, 1.0f, 0.02f);
    EXPECT_EQ(s.ghostLog.Changes(), (std::vector<std::string>{"CollisionEnter:Floor"}));
    // The query names the colliders in the opposite order from the call that registered them: a
    // pair has no direction.
    EXPECT_TRUE(s.world.physics.GetIgnoreCollision(s.crateCollider(), s.ghostCollider()));
    EXPECT_FALSE(s.world.physics.GetIgnoreCollision(s.crateCollider(), s.solidCollider()));
    EXPECT_EQ(s.world.physics.ignoredPairCount(), 1u);
}

TEST(IgnoreCollision, RegisteredBeforeTheCollidersWakeAndKeptAcrossDisabling) {
    test::PhysicsWorld world;
    auto& root = world.host.CreateObject("Root");
    root.SetActive(false);  // like a scene being built: nothing has joined the world yet
    auto& crate = world.Object("Crate", {0, 1}, &root.transform());
    // A static crate stays in the air without a floor, so the ghost's height alone shows whether
    // it was let through.
    crate.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    auto& crateBox = crate.AddComponent<BoxCollider2D>();
    crateBox.SetSize({4, 1});
    auto& ghost = world.Object("Ghost", {0, 4}, &root.transform());
    ghost.AddComponent<engine::Rigidbody2D>();
    auto& ghostBall = ghost.AddComponent<CircleCollider2D>();
    ghostBall.SetRadius(0.25f);
    // The pair is recorded for colliders that have no shapes in the world yet, so it has to hold
    // once they join.
    world.physics.IgnoreCollision(ghostBall, crateBox);

    // Disabling and enabling the collider keeps the pair ignored.
    root.SetActive(true);
    // This would lose the pair if it were tied to the shapes in the world instead of to the
    // collider.
    ghostBall.SetEnabled(false);
    ghostBall.SetEnabled(true);
    world.Step(60);
    // There is no floor here: 1.2 s of free fall is about 7 m, from 4 to about -3.
    EXPECT_LT(ghost.transform().position().y, 0.0f) << "fell through the ignored crate";

    // Destroying a collider forgets its pairs.
    world.host.Destroy(ghost);
    world.Step();
    // An entry left behind would refer to a collider that no longer exists.
    EXPECT_EQ(world.physics.ignoredPairCount(), 0u);
}

TEST(IgnoreCollision, IgnoringATouchingPairEndsTheContactAndUnignoringRestoresIt) {
    DropScene s;
    s.world.Step(100);
    // The rest of the test needs the ball to be lying on the crate, so it stops here if that
    // failed.
    ASSERT_NEAR(s.solid.position().y, 1.75f, 0.02f);
    // The log is added once the ball has landed, so the landing is not in it and the exit is the
    // first change it sees.
    auto& solidLog = s.solid.gameObject().AddComponent<test::ContactLog>();
    s.world.physics.IgnoreCollision(s.solidCollider(), s.crateCollider());
    s.world.Step();
    EXPECT_EQ(solidLog.Changes(), (std::vector<std::string>{"CollisionExit:Crate"}));
    s.world.Step(100);
    EXPECT_NEAR(s.solid.position().y, 0.75f, 0.02f) << "fell through to the floor";

    // Lift it above the crate again and stop ignoring: it lands on the crate.
    s.solid.SetPosition({1, 3});
    // Passing false removes the entry. The ball is lifted first, because on the floor it is inside
    // the crate, and colliding again there would push the two apart.
    s.world.physics.IgnoreCollision(s.solidCollider(), s.crateCollider(), false);
    s.world.Step(100);
    EXPECT_NEAR(s.solid.position().y, 1.75f, 0.02f);
    EXPECT_EQ(s.world.physics.ignoredPairCount(), 0u);
}

// ---- the layer matrix -------------------------------------------------------------------------

struct LayerCase {
    // Layers are given by name and looked up when the test runs. The ignored pairs are applied
    // before either object exists.
    const char* ball;
    const char* floor;
    std::vector<std::pair<const char*, const char*>> ignored;
    bool lands;  // else it falls through
};

class LayerMatrix : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrix, DecidesWhichLayersCollide) {
    const LayerCase& c = GetParam();
    test::PhysicsWorld world;
    // Names come first: NameToLayer returns -1 for a name that has not been set.
    world.physics.SetLayerName(8, "Fighter");
    world.physics.SetLayerName(9, "Arena");
    world.physics.SetLayerName(10, "Debris");
    for (auto [a, b] : c.ignored)
        world.physics.IgnoreLayerCollision(world.physics.NameToLayer(a),
                                           world.physics.NameToLayer(b));
    auto& floor = world.Wall("Floor", {0, 0}, {20, 1});
    floor.gameObject().SetLayer(world.physics.NameToLayer(c.floor));
    auto& ball = world.Ball("Ball", {0, 2});
    ball.gameObject().SetLayer(world.physics.NameToLayer(c.ball));
    world.Step(60);
    // A ball that lands rests at 1.0; one that falls through is near -5 after 1.2 s, so the limit
    // of -1 leaves a wide margin.
    if (c.lands)
        EXPECT_NEAR(ball.position().y, 1.0f, 0.02f);
    else
        EXPECT_LT(ball.position().y, -1.0f);
}

// The last two cases form a pair: a layer can ignore itself, and doing so leaves its collisions
// with other layers alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMatrix,
    ::testing::Values(LayerCase{"Fighter", "Arena", {}, true},
                      LayerCase{"Fighter", "Arena", {{"Fighter", "Arena"}}, false},
                      LayerCase{"Fighter", "Arena", {{"Arena", "Fighter"}}, false},  // symmetric
                      LayerCase{"Fighter", "Arena", {{"Debris", "Arena"}}, true},
                      LayerCase{"Debris", "Debris", {{"Debris", "Debris"}}, false},
                      LayerCase{"Debris", "Arena", {{"Debris", "Debris"}}, true}));

// A floor on "Arena" (9) and a ball above it on Default; "Debris" (10) ignores the arena.
engine::Rigidbody2D& BallOverArena(test::PhysicsWorld& world) {
    world.physics.SetLayerName(9, "Arena");
    world.physics.SetLayerName(10, "Debris");
    world.physics.IgnoreLayerCollision(9, 10);
    auto& floor = world.Wall("Floor", {0, 0}, {20, 1});
    floor.gameObject().SetLayer(9);
    return world.Ball("Ball", {0, 2});
}

TEST(LayerMatrix, ChangingTheMatrixOrALayerAtRunTimeAppliesToTouchingBodies) {
    test::PhysicsWorld world;
    auto& ball = BallOverArena(world);
    auto& log = ball.gameObject().AddComponent<test::ContactLog>();
    world.Step(60);
    ASSERT_NEAR(ball.position().y, 1.0f, 0.02f);

    ball.gameObject().SetLayer(10);  // moved onto a layer that ignores the arena
    world.Step(2);
    EXPECT_EQ(log.Changes(),
              (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor"}));
    world.physics.IgnoreLayerCollision(9, 10, false);  // matrix changed back before it fell far
    world.Step(60);
    EXPECT_NEAR(ball.position().y, 1.0f, 0.05f) << "pushed back out onto the floor";
    EXPECT_FALSE(world.physics.GetIgnoreLayerCollision(10, 9));
}

TEST(LayerMatrix, ShapesRebuiltOnALayerKeepItsFiltering) {
    test::PhysicsWorld world;
    auto& ball = BallOverArena(world);
    ball.gameObject().SetLayer(10);
    world.Step(1);
    // A new size makes new shapes: they must be filtered as Debris, not as a fresh Default.
    ball.GetComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    world.Step(60);
    EXPECT_LT(ball.position().y, -1.0f) << "fell through the arena it ignores";
}

TEST(Layers, NamesAndMasks) {
    test::LogCapture log;
    engine::Physics2D physics;
    // Some layers have names from the start. The indices that can be used are 0 to 31.
    EXPECT_EQ(physics.LayerToName(0), "Default");
    EXPECT_EQ(physics.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(physics.NameToLayer("Arena"), -1);
    EXPECT_TRUE(physics.SetLayerName(9, "Arena"));
    EXPECT_EQ(physics.NameToLayer("Arena"), 9);
    EXPECT_EQ(physics.LayerToName(9), "Arena");
    EXPECT_FALSE(physics.SetLayerName(10, "Arena")) << "names are unique";
    EXPECT_FALSE(physics.SetLayerName(32, "Beyond"));
    EXPECT_EQ(physics.LayerToName(-1), "");
    // A name that is not known adds no bit, so the mask is that of layers 0 and 9, or 513.
    EXPECT_EQ(physics.GetMask({"Default", "Arena", "Nowhere"}), (1u << 0) | (1u << 9));
    EXPECT_EQ(physics.GetLayerCollisionMask(9), engine::Physics2D::kAllLayers);
    physics.IgnoreLayerCollision(9, 3);
    // The rule was given as (9, 3) but is read from layer 3, so it has to be entered for both
    // layers.
    EXPECT_EQ(physics.GetLayerCollisionMask(3), ~(1u << 9));
    physics.IgnoreLayerCollision(40, 3);  // refused with a warning, nothing changes
    EXPECT_EQ(physics.GetLayerCollisionMask(3), ~(1u << 9));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

}  // namespace

namespace {

// A fighter's projectiles: they ignore their owner and each other through one group, a crate
// through a pair, and still hit everything else.
TEST(IgnoreGroups, SharingAGroupIgnoresEachOtherAndPairsStillWork) {
    DropScene s;
    engine::Physics2D& physics = s.world.physics;
    // A group is a number that is never 0, and each call hands out a different one.
    const uint32_t owner = physics.CreateIgnoreGroup();
    EXPECT_NE(owner, 0u);
    EXPECT_NE(physics.CreateIgnoreGroup(), owner);
    // The ghost shares a group with the crate, the solid ball does not.
    EXPECT_TRUE(s.crateCollider().AddIgnoreGroup(owner));
    // One group in common is enough; no pair is registered, which is why the pair count further
    // down stays at 0.
    EXPECT_TRUE(s.ghostCollider().AddIgnoreGroup(owner));
    EXPECT_TRUE(s.ghostCollider().SharesIgnoreGroup(s.crateCollider()));
    EXPECT_FALSE(s.solidCollider().SharesIgnoreGroup(s.crateCollider()));
    s.world.Step(150);
    EXPECT_NEAR(s.ghost.position().y, 0.75f, 0.02f);  // through the crate, onto the floor
    EXPECT_NEAR(s.solid.position().y, 1.75f, 0.02f);
    EXPECT_EQ(physics.ignoredPairCount(), 0u);

    // Out of the group it collides again: lifted above the crate it lands on it.
    s.ghostCollider().RemoveIgnoreGroup(owner);
    s.ghost.SetPosition({-1, 4});
    // With the group gone from just one of the two, nothing is shared any more and the ghost rests
    // at 1.75, on the crate.
    s.world.Step(150);
    EXPECT_NEAR(s.ghost.position().y, 1.75f, 0.02f);
    // A pair does what the group did.
    physics.IgnoreCollision(s.ghostCollider(), s.crateCollider());
    s.ghost.SetPosition({-1, 4});
    s.world.Step(150);
    EXPECT_NEAR(s.ghost.position().y, 0.75f, 0.02f);
}

TEST(IgnoreGroups, AColliderCarriesAFewGroups) {
    test::PhysicsWorld world;
    auto& box = world.Wall("Box", {0, 0}, {1, 1});
    // Fills the collider to its limit, so the next new group has to be refused.
    for (int i = 0; i < engine::Collider2D::kMaxIgnoreGroups; ++i)
        EXPECT_TRUE(box.AddIgnoreGroup(world.physics.CreateIgnoreGroup()));
    test::LogCapture log;
    EXPECT_FALSE(box.AddIgnoreGroup(world.physics.CreateIgnoreGroup()));
    EXPECT_FALSE(box.AddIgnoreGroup(0));
}

TEST(IgnoreCollision, ForgettingADestroyedColliderKeepsEveryOtherPair) {
    test::PhysicsWorld world;
    auto& a = world.Wall("A", {0, 0}, {1, 1});
    auto& b = world.Wall("B", {3, 0}, {1, 1});
    auto& c = world.Wall("C", {6, 0}, {1, 1});
    world.physics.IgnoreCollision(a, b);
    world.physics.IgnoreCollision(a, c);
    world.physics.IgnoreCollision(b, c);
    EXPECT_EQ(world.physics.ignoredPairCount(), 3u);
    // This collider is in two of the three pairs, so exactly one must remain, and it has to be the
    // right one.
    world.host.Destroy(a.gameObject());
    world.Step();
    EXPECT_EQ(world.physics.ignoredPairCount(), 1u);
    EXPECT_TRUE(world.physics.GetIgnoreCollision(b, c));
    // The order is reversed once more, to show that removing a pair does not depend on it either.
    world.physics.IgnoreCollision(c, b, false);
    EXPECT_EQ(world.physics.ignoredPairCount(), 0u);
}

}  // namespace
