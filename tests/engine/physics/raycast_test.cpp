/*
 * Casts rays and runs point and circle queries against a small static scene, checking which
 * collider is found and, for rays, where. Most tests build a fresh Range, then vary the layer
 * mask, the query flags on the physics service, or the colliders themselves. Expected distances
 * follow from the box faces: a box centred at c with width w starts at c - w/2. Changes made after
 * the scene is built are followed either by a Step or directly by a query, and both ways must see
 * the new state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/capsule_collider2d.hpp"
#include "physics_world.hpp"

namespace {

using engine::Physics2D;
using engine::Vec2;

// Along +x from the origin: a trigger at 1, a fighter at 2, the arena wall from 4.5.
struct Range {
    // Must stay the first member: the colliders below are created through it in their
    // initialisers, and members initialise in declaration order.
    test::PhysicsWorld world;
    int fighterLayer = 8;
    int arenaLayer = 9;
    // Along y = 0 the near faces are at 0.75 for the trigger, 1.5 for the fighter and 4.5 for the
    // wall.
    engine::BoxCollider2D& trigger = world.Wall("Trigger", {1, 0}, {0.5f, 2});
    engine::BoxCollider2D& fighter = world.Wall("Fighter", {2, 0}, {1, 2});
    engine::BoxCollider2D& wall = world.Wall("Wall", {5, 0}, {1, 10});

    Range() {
        world.physics.SetLayerName(fighterLayer, "Fighter");
        world.physics.SetLayerName(arenaLayer, "Arena");
        trigger.SetIsTrigger(true);
        fighter.gameObject().SetLayer(fighterLayer);
        wall.gameObject().SetLayer(arenaLayer);
        world.Step();
    }
};

TEST(Raycast, SeesOnlyTheLayersOfItsMask) {
    Range r;
    const auto hit =
        r.world.physics.Raycast({0, 0}, {1, 0}, 10.0f, r.world.physics.GetMask({"Arena"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), &r.wall);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // The fraction is relative to the ray length: 4.5 of 10 gives 0.45.
    EXPECT_NEAR(hit.fraction, 0.45f, 1e-5f);
    EXPECT_EQ(hit.transform(), &r.wall.transform());

    // Everything: the nearest is the trigger; without trigger hits, the fighter.
    EXPECT_EQ(r.world.physics.Raycast({0, 0}, {1, 0}).collider.get(), &r.trigger);
    // The flag belongs to this test's own physics service, so it affects the later queries here
    // but no other test.
    r.world.physics.queriesHitTriggers = false;
    const auto solid = r.world.physics.Raycast({0, 0}, {1, 0});
    EXPECT_EQ(solid.collider.get(), &r.fighter);
    EXPECT_NEAR(solid.distance, 1.5f, 1e-4f);
    // Too short to reach anything of the arena.
    EXPECT_FALSE(r.world.physics.Raycast({0, 0}, {1, 0}, 4.0f, 1u << r.arenaLayer));
    // The unnormalised direction only gives the way.
    EXPECT_NEAR(r.world.physics.Raycast({0, 0}, {30, 0}, 10.0f, 1u << r.arenaLayer).distance, 4.5f,
                1e-4f);
}

TEST(Raycast, AllHitsComeNearestFirstAndEachColliderOnce) {
    Range r;
    // A capsule is three Box2D shapes; it must still count once.
    auto& capsule = r.world.Object("Capsule", {3.2f, 0}).AddComponent<engine::CapsuleCollider2D>();
    // Half of the 0.4 width puts the near side at 3.2 - 0.2 = 3.0, between the fighter's far face
    // at 2.5 and the wall at 4.5.
    capsule.SetSize({0.4f, 3.0f});
    const auto hits = r.world.physics.RaycastAll({0, 0}, {1, 0}, 20.0f, Physics2D::kAllLayers);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.get(), &r.trigger);
    EXPECT_EQ(hits[1].collider.get(), &r.fighter);
    EXPECT_EQ(hits[2].collider.get(), &capsule);
    EXPECT_EQ(hits[3].collider.get(), &r.wall);
    EXPECT_NEAR(hits[2].distance, 3.0f, 1e-3f);
}

TEST(Raycast, StartingInsideAColliderHitsItAtOnce) {
    Range r;
    const auto inside = r.world.physics.Raycast({2, 0}, {0, 1}, 5.0f, Physics2D::kAllLayers);
    EXPECT_EQ(inside.collider.get(), &r.fighter);
    EXPECT_EQ(inside.distance, 0.0f);
    // With no surface crossed, the normal is the reverse of the ray direction: a ray going up
    // reports one pointing down.
    EXPECT_NEAR(inside.normal.y, -1.0f, 1e-6f);
    // Now the fighter around the origin is skipped. Going up there is nothing else to hit, while
    // going right the ray leaves the fighter and reaches the wall 2.5 further on.
    r.world.physics.queriesStartInColliders = false;
    EXPECT_FALSE(r.world.physics.Raycast({2, 0}, {0, 1}, 5.0f, Physics2D::kAllLayers));
    EXPECT_EQ(r.world.physics.Raycast({2, 0}, {1, 0}, 5.0f, Physics2D::kAllLayers).collider.get(),
              &r.wall);
}

TEST(Raycast, TheIgnoreRaycastLayerIsLeftOutByDefault) {
    Range r;
    // The trigger is the nearest collider, so leaving it out shows at once: the default mask gives
    // the fighter, an explicit kAllLayers still gives the trigger.
    r.trigger.gameObject().SetLayer(engine::PhysicsLayers::kIgnoreRaycastLayer);
    r.world.Step();
    EXPECT_EQ(r.world.physics.Raycast({0, 0}, {1, 0}).collider.get(), &r.fighter);
    EXPECT_EQ(r.world.physics.Raycast({0, 0}, {1, 0}, 10.0f, Physics2D::kAllLayers).collider.get(),
              &r.trigger);
}

TEST(Raycast, BadRaysFindNothing) {
    Range r;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero direction, NaN in the origin, direction or length, and a negative length must each
    // give an empty result.
    EXPECT_FALSE(r.world.physics.Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(r.world.physics.Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(r.world.physics.Raycast({0, 0}, {1, nan}));
    EXPECT_FALSE(r.world.physics.Raycast({0, 0}, {1, 0}, -1.0f));
    EXPECT_FALSE(r.world.physics.Raycast({0, 0}, {1, 0}, nan));
    EXPECT_TRUE(r.world.physics.RaycastAll({0, 0}, {0, 0}).empty());
    // An endless ray is clipped to kMaxRayDistance, not refused.
    EXPECT_FALSE(
        r.world.physics.Raycast({-1e6f, 0}, {1, 0}, Physics2D::kInfinity, 1u << r.arenaLayer));
    // The wall is 54.5 away here and within the clipped length; from -1e6 above it was out of
    // reach.
    EXPECT_TRUE(
        r.world.physics.Raycast({-50, 0}, {1, 0}, Physics2D::kInfinity, 1u << r.arenaLayer));
}

TEST(Overlap, PointAndCircleQueriesHonourMasksAndTriggers) {
    Range r;
    auto& physics = r.world.physics;
    // The fighter covers x 1.5 to 2.5 and y -1 to 1, so this point is just inside its corner and
    // 2.6 on the next line is just outside.
    EXPECT_EQ(physics.OverlapPoint({2.4f, 0.9f}), &r.fighter);
    EXPECT_EQ(physics.OverlapPoint({2.6f, 0.0f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({2.0f, 0.0f}, 1u << r.arenaLayer), nullptr);
    // A circle between the fighter and the wall touches both only when wide enough.
    EXPECT_TRUE(physics.OverlapCircleAll({3.5f, 0}, 0.9f).empty());
    // The centre is exactly 1.0 from both the fighter's face at 2.5 and the wall's at 4.5, so
    // radius 0.9 reaches neither and 1.1 reaches both. The checks search the result because its
    // order is not relied on.
    const auto both = physics.OverlapCircleAll({3.5f, 0}, 1.1f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(std::find(both.begin(), both.end(), &r.fighter), both.end());
    EXPECT_NE(std::find(both.begin(), both.end(), &r.wall), both.end());
    EXPECT_EQ(physics.OverlapCircle({3.5f, 0}, 1.1f, r.world.physics.GetMask({"Arena"})), &r.wall);
    EXPECT_EQ(physics.OverlapCircle({1.0f, 3.0f}, 0.5f), nullptr);
    EXPECT_EQ(physics.OverlapPoint({1.0f, 0.0f}), &r.trigger);
    physics.queriesHitTriggers = false;
    EXPECT_EQ(physics.OverlapPoint({1.0f, 0.0f}), nullptr);
    // A zero radius is a point.
    EXPECT_EQ(physics.OverlapCircle({2.0f, 0.0f}, 0.0f), &r.fighter);
}

TEST(Overlap, ADisabledColliderIsNotFound) {
    Range r;
    r.fighter.SetEnabled(false);
    // No Step runs between the change and the query, so the query itself has to take the disabled
    // state into account.
    EXPECT_EQ(r.world.physics.OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(r.world.physics.Raycast({0, 0}, {1, 0}, 10.0f, 1u << r.fighterLayer).collider.get(),
              nullptr);
    r.fighter.SetEnabled(true);
    EXPECT_EQ(r.world.physics.OverlapPoint({2, 0}), &r.fighter) << "queries build what changed";
}

// A ground probe through a crowd on another layer (the zombies' case): the ground is still the
// hit, the nearest crowd member is when the mask takes the crowd in, and a collider that changes
// layer, comes or goes is seen by the next ray.
TEST(Raycast, AProbeThroughACrowdOnOtherLayersFindsWhatItsMaskHolds) {
    Range r;
    auto& physics = r.world.physics;
    std::vector<engine::BoxCollider2D*> crowd;
    for (int i = 0; i < 40; ++i) {
        // The parts stand 0.1 apart from y = 2.0 to 5.9 and are 0.05 high, so they don't overlap,
        // and all of them lie across the probe's path at x = 0.5.
        auto& part = r.world.Wall("Part", {0.5f, 2.0f + 0.1f * i}, {0.3f, 0.05f});
        part.gameObject().SetLayer(r.fighterLayer);
        crowd.push_back(&part);
    }
    auto& ground = r.world.Wall("Ground", {0.5f, -1.0f}, {10, 1});
    ground.gameObject().SetLayer(r.arenaLayer);
    r.world.Step();
    const Vec2 head{0.5f, 7.0f};
    const uint32_t arena = 1u << r.arenaLayer;
    const auto down = physics.Raycast(head, {0, -1}, 20.0f, arena);
    EXPECT_EQ(down.collider.get(), &ground);
    // The ground is centred at -1 and 1 high, which puts its top at -0.5.
    EXPECT_NEAR(down.point.y, -0.5f, 1e-4f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-5f);
    // The probe comes down from y = 7, so the last part created, at 5.9, is the first one it
    // meets.
    EXPECT_EQ(physics.Raycast(head, {0, -1}, 20.0f, arena | (1u << r.fighterLayer)).collider.get(),
              crowd.back());

    // This part sits at y = 3.0 with 29 fighter-layer parts still above it; the arena mask must
    // pass those and stop here.
    crowd[10]->gameObject().SetLayer(r.arenaLayer);
    r.world.Step();
    EXPECT_EQ(physics.Raycast(head, {0, -1}, 20.0f, arena).collider.get(), crowd[10]);
    // Queried without a Step, so a result remembered from the previous ray would show up as a hit
    // on this part.
    crowd[10]->SetEnabled(false);
    EXPECT_EQ(physics.Raycast(head, {0, -1}, 20.0f, arena).collider.get(), &ground);
    // Its top at 1.1 lies above the ground's at -0.5, so the new ledge must take over as the
    // nearest arena hit.
    auto& ledge = r.world.Wall("Ledge", {0.5f, 1.0f}, {2, 0.2f});
    ledge.gameObject().SetLayer(r.arenaLayer);
    r.world.Step();
    EXPECT_EQ(physics.Raycast(head, {0, -1}, 20.0f, arena).collider.get(), &ledge);
    // Starting inside an arena collider hits it at once, as through the tree.
    const auto inside = physics.Raycast({0.5f, 1.0f}, {0, -1}, 20.0f, arena);
    EXPECT_EQ(inside.collider.get(), &ledge);
    EXPECT_EQ(inside.distance, 0.0f);
}

}  // namespace
