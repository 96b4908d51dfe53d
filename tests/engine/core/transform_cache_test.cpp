#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/host.hpp"

namespace {

using engine::Transform;
using engine::Vec2;

// A chain root -> a -> b -> c, each a unit to the right of its parent.
struct Chain : ::testing::Test {
    engine::Host host;
    Transform& root = host.CreateObject("root").transform();
    Transform& a = Make("a", root);
    Transform& b = Make("b", a);
    Transform& c = Make("c", b);

    Transform& Make(const char* name, Transform& parent) {
        Transform& t = host.CreateObject(name, &parent).transform();
        t.SetLocalPosition({1, 0});
        return t;
    }
};

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
}

TEST_F(Chain, AMovedParentMovesTheWholeSubtreeEvenAfterItWasRead) {
    ExpectNear(c.position(), {3, 0});  // cached now
    const uint64_t before = c.changeCount();
    a.SetLocalRotation(90.0f);
    ExpectNear(b.position(), {1, 1});
    ExpectNear(c.position(), {1, 2});
    EXPECT_NEAR(c.rotation(), 90.0f, 1e-5f);
    EXPECT_GT(c.changeCount(), before);
    root.SetLocalScale({2, -2});  // mirrored: child rotations turn the other way
    EXPECT_NEAR(c.rotation(), -90.0f, 1e-4f);
    ExpectNear(c.lossyScale(), {2, -2});
    ExpectNear(c.position(), {2, -4});
}

TEST_F(Chain, ChangeCountStaysForUnchangedWritesAndElsewhere) {
    const uint64_t cBefore = c.changeCount();
    const uint64_t aBefore = a.changeCount();
    c.SetLocalPosition({1, 0});  // the same value
    EXPECT_EQ(c.changeCount(), cBefore);
    c.SetLocalPosition({1, 1});  // below a: a is untouched
    EXPECT_GT(c.changeCount(), cBefore);
    EXPECT_EQ(a.changeCount(), aBefore);
}

TEST_F(Chain, ReparentingMovesTheSubtreeAndKeepsDepths) {
    Transform& other = host.CreateObject("other").transform();
    other.SetLocalPosition({0, 10});
    EXPECT_EQ(c.depth(), 3);
    ExpectNear(c.position(), {3, 0});
    const uint64_t before = c.changeCount();
    b.SetParent(&other, false);  // keeps local values: the subtree moves with it
    EXPECT_EQ(b.depth(), 1);
    EXPECT_EQ(c.depth(), 2);
    ExpectNear(c.position(), {2, 10});
    EXPECT_GT(c.changeCount(), before);
    b.SetParent(&a, true);  // keeps world values
    EXPECT_EQ(c.depth(), 3);
    ExpectNear(c.position(), {2, 10});
    other.SetLocalPosition({0, 20});  // no longer its parent
    ExpectNear(c.position(), {2, 10});
    root.SetLocalPosition({5, 0});
    ExpectNear(c.position(), {7, 10});
}

}  // namespace
