/*
 * Exercises events, random numbers, transforms and the host's component registry through small
 * cases that share no state. The event cases watch which handlers a raise reaches, the random ones
 * fix the seed so that results repeat, and the transform ones set local values and compare the
 * world values derived from them. Only the owned-handler case runs a frame, because the
 * destruction it depends on is carried out there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/event.hpp"
#include "engine/core/host.hpp"
#include "engine/core/random.hpp"

namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndMayUnsubscribeDuringRaise) {
    engine::Event<int> e;
    std::vector<int> calls;
    // Captured by reference: the first handler is made before this id is known, and reads the
    // value stored by the next Subscribe.
    engine::SubscriptionId second = 0;
    e.Subscribe([&](int v) {
        calls.push_back(v);
        e.Unsubscribe(second);  // removed while raising: must not be called
    });
    second = e.Subscribe([&](int v) { calls.push_back(v * 10); });
    e.Subscribe([&](int v) { calls.push_back(v * 100); });
    e.Raise(1);
    // The removed handler would have added 10 between these two.
    EXPECT_EQ(calls, (std::vector<int>{1, 100}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Random, IntegerRangesExcludeTheTopRealRangesIncludeBoth) {
    engine::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(4, 10);
        ASSERT_GE(v, 4);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // Two thousand draws over 4 to 9 must reach all six values, so a range that stops short at
    // either end fails here.
    EXPECT_EQ(seen.size(), 6u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // This range is wider than an int can hold, so computing its width as max - min in int would
    // overflow.
    const int extreme = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(extreme, std::numeric_limits<int>::max());
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Transform, MirroredParentKeepsWorldRoundTrip) {
    engine::Host host;
    auto& parent = host.CreateObject("p");
    auto& child = host.CreateObject("c", &parent.transform());
    parent.transform().SetLocalPosition({2, 1});
    parent.transform().SetLocalRotation(30);
    // The negative x mirrors the child, so its local turn counts backwards: 30 - 20 gives 10
    // degrees with the flip left in the x scale. Equal magnitudes keep the product free of shear,
    // which a rotation and a scale could not express.
    parent.transform().SetLocalScale({-2, 2});
    child.transform().SetLocalPosition({1, 0});
    child.transform().SetLocalRotation(20);

    // The exact matrix and the reported rotation/scale agree.
    const auto m = child.transform().localToWorld();
    const float rot = child.transform().rotation() * engine::kDeg2Rad;
    const auto s = child.transform().lossyScale();
    EXPECT_NEAR(m.a, std::cos(rot) * s.x, 1e-5);
    EXPECT_NEAR(m.b, std::sin(rot) * s.x, 1e-5);
    EXPECT_NEAR(m.c, -std::sin(rot) * s.y, 1e-5);
    EXPECT_NEAR(m.d, std::cos(rot) * s.y, 1e-5);

    // Setting world values and reading them back is exact.
    child.transform().SetPosition({-3, 4});
    child.transform().SetRotation(75);
    EXPECT_NEAR(child.transform().position().x, -3, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-4);
    EXPECT_NEAR(child.transform().rotation(), 75, 1e-4);

    // Reparenting with worldPositionStays keeps the world pose.
    const auto before = child.transform().position();
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, before.x, 1e-4);
    EXPECT_NEAR(child.transform().rotation(), 75, 1e-4);
}

TEST(Transform, RefusesCycles) {
    engine::Host host;
    auto& a = host.CreateObject("a");
    auto& b = host.CreateObject("b", &a.transform());
    // b already hangs under a, so this would close a loop; the call leaves both links as they
    // were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

}  // namespace

namespace {

TEST(Event, AnOwnedHandlerGoesWithItsOwner) {
    engine::Event<int> e;
    engine::Host host;
    auto& owner = host.CreateObject("owner");
    int owned = 0, free = 0;
    e.Subscribe(owner, [&](int v) { owned += v; });
    e.Subscribe([&](int v) { free += v; });
    e.Raise(1);
    host.Destroy(owner);
    // Destroy only marks the owner; its handler goes when this frame carries that out.
    host.Frame(0.016);
    e.Raise(2);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 3);
    EXPECT_EQ(e.Count(), 1u);
}

}  // namespace

namespace {

struct Registered : engine::Component {};

TEST(Host, RegisteredComponentsAreFoundPerHostAndAStaleUnregisterKeepsTheNewcomer) {
    engine::Host first;
    engine::Host second;
    auto& a = first.CreateObject("a").AddComponent<Registered>();
    auto& b = first.CreateObject("b").AddComponent<Registered>();
    // Adding a component does not register it.
    EXPECT_EQ(first.Locate<Registered>(), nullptr);
    first.Register(a);
    EXPECT_EQ(first.Locate<Registered>(), &a);
    EXPECT_EQ(second.Locate<Registered>(), nullptr);  // nothing class-wide
    first.Register(b);                                // a newer one took the place
    first.Unregister(a);                              // the old one leaving must not clear it
    EXPECT_EQ(first.Locate<Registered>(), &b);
    first.Unregister(b);
    EXPECT_EQ(first.Locate<Registered>(), nullptr);
}

}  // namespace
