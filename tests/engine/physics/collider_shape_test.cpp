/*
 * Checks that colliders of several kinds take the right shape in the world, mostly by asking
 * whether chosen points lie inside them. The parameterised part gives an object its transform,
 * lets a case's factory add the collider, steps the world once and then tests points just inside
 * and just outside the expected outline. The tests after it cover what happens later: moving,
 * rescaling, degenerate input, odd layers and shared materials. Changes to a transform or a size
 * are followed by a step before the shape is examined, because that is when they take effect. A
 * step lasts 0.02 s, so 50 of them make one second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "physics_world.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;

// One row of the shape table. The rotation is in degrees, and the inside and outside points are in
// world space, after position, rotation and scale have been applied.
struct ShapeCase {
    const char* name;
    Vec2 position;
    float rotation;
    Vec2 scale;
    std::function<Collider2D&(GameObject&)> make;
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

// GoogleTest finds this through the argument's namespace and prints a failing case by name instead
// of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ShapeCase& c) {
    return out << c.name;
}

// Returns the corners of a regular polygon counter-clockwise, starting at (radius, 0). With a
// count of 12 the corners are 30 degrees apart, so the second is at about (0.87, 0.5) times the
// radius. A count of zero gives an empty list without ever dividing.
std::vector<Vec2> Ring(int count, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

class ColliderShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShape, FollowsTheObjectsWorldScaleRotationAndMirroring) {
    const ShapeCase& c = GetParam();
    test::PhysicsWorld world;
    GameObject& o = world.Object(c.name, c.position);
    o.transform().SetLocalRotation(c.rotation);
    o.transform().SetLocalScale(c.scale);
    // The transform is complete before the collider is added, so the case tests how a shape is
    // built rather than how it is updated.
    Collider2D& collider = c.make(o);
    world.Step();
    // Without this check a collider with no shapes would pass every outside point.
    EXPECT_GT(collider.shapeCount(), 0);
    for (Vec2 p : c.inside)
        EXPECT_TRUE(collider.OverlapPoint(p)) << "(" << p.x << ", " << p.y << ")";
    for (Vec2 p : c.outside)
        EXPECT_FALSE(collider.OverlapPoint(p)) << "(" << p.x << ", " << p.y << ")";
}

Collider2D& Box(GameObject& o, Vec2 size, Vec2 offset) {
    auto& b = o.AddComponent<engine::BoxCollider2D>();
    b.SetSize(size);
    b.SetOffset(offset);
    return b;
}

Collider2D& Circle(GameObject& o, float radius, Vec2 offset) {
    auto& c = o.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetOffset(offset);
    return c;
}

Collider2D& Capsule(GameObject& o, Vec2 size, engine::CapsuleDirection2D direction) {
    auto& c = o.AddComponent<engine::CapsuleCollider2D>();
    c.SetSize(size);
    c.SetDirection(direction);
    return c;
}

Collider2D& Polygon(GameObject& o, std::vector<Vec2> points, Vec2 offset) {
    auto& p = o.AddComponent<engine::PolygonCollider2D>();
    p.SetPoints(std::move(points));
    p.SetOffset(offset);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderShape,
    ::testing::Values(
        // Local x 0..2, y ±0.5; scaled to x 0..4; turned a quarter: x ±0.5, y 0..4.
        ShapeCase{"TurnedScaledBox",
                  {0, 0},
                  90,
                  {2, 1},
                  [](GameObject& o) -> Collider2D& {
                      return Box(o, {2, 1}, {1, 0});
                  },
                  {{0, 3.9f}, {0.45f, 0.1f}},
                  {{0, 4.1f}, {0.55f, 2}, {0, -0.1f}}},
        ShapeCase{"MirroredBox",
                  {0, 0},
                  0,
                  {-1, 1},
                  [](GameObject& o) -> Collider2D& {
                      // Local x runs from 0.5 to 1.5, which the mirroring turns into -1.5 to -0.5.
                      // The outside point (1, 0) is where the box would be if the negative scale
                      // were ignored.
                      return Box(o, {1, 1}, {1, 0});
                  },
                  {{-1, 0}, {-1.45f, 0.45f}},
                  {{1, 0}, {0, 0.3f}}},
        // A circle grows with the larger axis.
        ShapeCase{"StretchedCircle",
                  {0, 0},
                  0,
                  {1, 3},
                  [](GameObject& o) -> Collider2D& {
                      // The radius is 0.5 times 3, so 1.5 in both directions, even along x where
                      // the scale is 1.
                      return Circle(o, 0.5f, {0, 0});
                  },
                  {{1.4f, 0}, {0, -1.4f}},
                  {{1.6f, 0}, {0, 1.6f}}},
        ShapeCase{"OffsetCircle",
                  {3, 0},
                  0,
                  {2, 2},
                  [](GameObject& o) -> Collider2D& {
                      // The offset is scaled along with the shape: the centre is at 3 + 1 * 2 = 5
                      // and the radius is 1, so the circle covers x 4 to 6.
                      return Circle(o, 0.5f, {1, 0});
                  },
                  {{5.9f, 0}, {5, 0.9f}},
                  {{3.9f, 0}, {5, 1.1f}}},
        // Radius 0.5, ends centred at y ±1: the corners of its box are rounded off.
        ShapeCase{"Capsule",
                  {0, 0},
                  0,
                  {1, 1},
                  [](GameObject& o) -> Collider2D& {
                      // The point (0.3, 1.3) is about 0.42 from the end centre (0, 1) and so
                      // inside, while (0.45, 1.45) is about 0.64 away and outside.
                      return Capsule(o, {1, 3}, engine::CapsuleDirection2D::Vertical);
                  },
                  {{0, 1.45f}, {0.45f, 0}, {0.3f, 1.3f}, {0, -1.45f}},
                  {{0.45f, 1.45f}, {0, 1.55f}, {0.55f, 0}, {-0.45f, -1.45f}}},
        ShapeCase{"TurnedHorizontalCapsule",
                  {0, 0},
                  90,
                  {1, 1},
                  [](GameObject& o) -> Collider2D& {
                      // Lying along x and turned a quarter, it must match the upright capsule of
                      // the previous case.
                      return Capsule(o, {3, 1}, engine::CapsuleDirection2D::Horizontal);
                  },
                  {{0, 1.45f}, {0.45f, 0}},
                  {{0.45f, 1.45f}, {0.55f, 0}}},
        // Concave: the notch of the L is outside.
        ShapeCase{"ConcavePolygon",
                  {0, 0},
                  0,
                  {1, 1},
                  [](GameObject& o) -> Collider2D& {
                      // Box2D's own polygons are convex, so this outline cannot be handed over as
                      // a single one.
                      return Polygon(o, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {0, 0});
                  },
                  {{0.5f, 1.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}},
                  {{1.5f, 1.5f}, {2.1f, 0.5f}}},
        // Twelve vertices: more than Box2D takes in one polygon.
        ShapeCase{"ManySidedPolygon",
                  {0, 0},
                  0,
                  {1, 1},
                  [](GameObject& o) -> Collider2D& {
                      // The middle of an edge is cos(15°), about 0.97, from the centre. Along the
                      // diagonal (0.6, 0.6) is 0.85 away and inside, (0.75, 0.75) is 1.06 away and
                      // outside.
                      return Polygon(o, Ring(12, 1.0f), {0, 0});
                  },
                  {{0.9f, 0}, {-0.9f, 0}, {0, -0.9f}, {0.6f, 0.6f}},
                  {{1.05f, 0}, {0.75f, 0.75f}}},
        ShapeCase{"MirroredOffsetPolygon",
                  {0, 0},
                  0,
                  {-1, 1},
                  [](GameObject& o) -> Collider2D& {
                      // The offset moves the triangle to (1, 1), (2, 1), (1, 2) and mirroring then
                      // negates x. Mirroring also reverses the winding of the points. Measured
                      // from the right-angled corner, (-1.6, 1.6) is 0.6 along both legs, which
                      // together exceed 1 and put it past the slanted edge.
                      return Polygon(o, {{0, 0}, {1, 0}, {0, 1}}, {1, 1});
                  },
                  {{-1.2f, 1.2f}},
                  {{1.2f, 1.2f}, {-1.6f, 1.6f}}}));

TEST(Collider, AChildsColliderTurnsWithItsParentsBody) {
    test::PhysicsWorld world;
    auto& body = world.Object("Body", {0, 0});
    auto& rb = body.AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(engine::RigidbodyType2D::Kinematic);  // turns about its origin
    auto& arm = world.Object("Arm", {2, 0}, &body.transform());
    auto& box = arm.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 0.5f});
    rb.SetAngularVelocity(90.0f);
    // Fifty steps at 90 degrees per second make a quarter turn, which carries the arm from (2, 0)
    // to (0, 2).
    world.Step(50);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_NEAR(rb.rotation(), 90.0f, 0.5f);
    EXPECT_TRUE(box.OverlapPoint({0, 2}));
    EXPECT_FALSE(box.OverlapPoint({2, 0}));
    EXPECT_NEAR(arm.transform().position().y, 2.0f, 0.02f);
}

TEST(Collider, ANewScaleReshapesItAtTheNextStep) {
    test::PhysicsWorld world;
    auto& circle = world.Object("Ball", {0, 0}).AddComponent<engine::CircleCollider2D>();
    world.Step();
    // At scale 1 the radius is 0.5, so the point is outside; doubling the scale brings the radius
    // to 1 and takes the point in.
    EXPECT_FALSE(circle.OverlapPoint({0.9f, 0}));
    circle.transform().SetLocalScale({2, 2});
    world.Step();
    EXPECT_TRUE(circle.OverlapPoint({0.9f, 0}));
    const auto bounds = circle.bounds();
    EXPECT_NEAR(bounds.width, 2.0f, 0.01f);
    EXPECT_NEAR(bounds.Center().x, 0.0f, 1e-4f);
}

TEST(Collider, AStaticColliderFollowsItsMovedObject) {
    test::PhysicsWorld world;
    auto& box = world.Wall("Door", {0, 0}, {1, 1});
    world.Step();
    box.transform().SetPosition({4, 0});
    // The wall has no rigidbody, so it is its transform alone that moves the shape, and the old
    // place must be left empty.
    world.Step();
    EXPECT_TRUE(box.OverlapPoint({4, 0}));
    EXPECT_FALSE(box.OverlapPoint({0, 0}));
}

TEST(Collider, DegenerateShapesAreRefusedWithAWarningAndNothingBreaks) {
    test::LogCapture log;
    test::PhysicsWorld world;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five ways to be unusable: no width, points on one line, an offset that is not a number, a
    // scale of zero, and an object whose position is not a number.
    auto& flat = world.Wall("Flat", {0, 0}, {0, 1});
    auto& line = world.Object("Line", {0, 0}).AddComponent<engine::PolygonCollider2D>();
    line.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    auto& lost = world.Object("Lost", {0, 0}).AddComponent<engine::CircleCollider2D>();
    lost.SetOffset({nan, 0});
    auto& squashed = world.Ball("Squashed", {0, 3});
    squashed.transform().SetLocalScale({0, 0});
    auto& nowhere = world.Object("Nowhere", {nan, 0}).AddComponent<engine::BoxCollider2D>();
    world.Step(10);
    EXPECT_EQ(flat.shapeCount(), 0);
    EXPECT_EQ(line.shapeCount(), 0);
    EXPECT_EQ(lost.shapeCount(), 0);
    EXPECT_EQ(squashed.GetComponent<engine::CircleCollider2D>()->shapeCount(), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 5u);
    EXPECT_FALSE(nowhere.OverlapPoint({0, 0}));
    // Warned once per change, not every step; fixed, it simulates.
    const size_t warnings = log.Count(engine::LogLevel::Warning);
    world.Step(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings);
    // A valid size brings the shape back at the next step, with no need to replace the component.
    flat.SetSize({1, 1});
    world.Step();
    EXPECT_EQ(flat.shapeCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings);
}

TEST(Collider, ALayerOutsideTheThirtyTwoCollidesAsDefault) {
    test::LogCapture log;
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& ball = world.Ball("Ball", {0, 2});
    ball.gameObject().SetLayer(40);
    world.Step(60);
    // The floor's top is at 0.5 and the ball's radius is 0.5, so a ball at rest on it is at 1.0.
    EXPECT_NEAR(ball.position().y, 1.0f, 0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(Collider, ABouncyMaterialBouncesAndTheBodysMaterialServesItsColliders) {
    test::PhysicsWorld world;
    world.Wall("Floor", {0, 0}, {20, 1});
    auto& ball = world.Ball("Ball", {0, 3});  // 2 m above the floor
    // The material is set on the body, not on its collider, which has none of its own and must use
    // the body's.
    ball.SetSharedMaterial(std::make_shared<engine::PhysicsMaterial2D>(0.4f, 1.0f));
    auto& dull = world.Ball("Dull", {3, 3});
    float highest = 0.0f;
    for (int i = 0; i < 80; ++i) {  // lands at about 0.64 s, back up by 1.3 s
        world.Step();
        // Heights count only from the 42nd step, at 0.84 s, when the first fall is over; otherwise
        // the starting height of 3 would satisfy the check.
        if (i > 40) highest = std::max(highest, ball.position().y);
    }
    EXPECT_GT(highest, 2.7f) << "came back up close to where it fell from";
    EXPECT_NEAR(dull.position().y, 1.0f, 0.02f);
}

TEST(Collider, ASharedMaterialChangeReachesEveryColliderUsingIt) {
    test::PhysicsWorld world;
    auto slippery = std::make_shared<engine::PhysicsMaterial2D>(0.0f, 0.0f);
    auto& ramp = world.Wall("Ramp", {0, 0}, {40, 1});
    ramp.transform().SetLocalRotation(-20);
    ramp.SetSharedMaterial(slippery);
    // Both parts get the same angle so that the crate lies flat on the slope, and both share the
    // one material.
    auto& crate = world.Crate("Crate", {0, 1.05f}, {1, 1});
    crate.transform().SetLocalRotation(-20);
    crate.gameObject().GetComponent<engine::BoxCollider2D>()->SetSharedMaterial(slippery);
    world.Step(25);
    // Without friction the speed after 0.5 s is about 9.81 * sin(20°) * 0.5, or 1.7.
    EXPECT_GT(crate.velocity().Length(), 1.0f) << "slides without friction";
    // Only the material is touched here, so the colliders must pick up the change themselves, even
    // in a contact that already exists. A friction of 2 is far above tan(20°), about 0.36, so the
    // crate stops.
    slippery->SetFriction(2.0f);  // now it grips
    world.Step(50);
    EXPECT_LT(crate.velocity().Length(), 0.05f);
}

}  // namespace
