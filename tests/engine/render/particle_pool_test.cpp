/*
 * Checks the fixed-capacity store behind the particle system: adding yields a slot or null when
 * full, Keep cuts the count, and SetCapacity resizes while preserving the earliest added.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_pool.hpp"

namespace {

TEST(ParticlePool, FillsToItsCapacityThenRefuses) {
    engine::ParticlePool pool;
    EXPECT_EQ(pool.Add(), nullptr);  // no slots before a capacity is set
    pool.SetCapacity(3);
    for (int i = 0; i < 3; ++i) ASSERT_NE(pool.Add(), nullptr);
    EXPECT_TRUE(pool.full());
    EXPECT_EQ(pool.Add(), nullptr);
    EXPECT_EQ(pool.size(), 3);
}

TEST(ParticlePool, KeepsItsSlotsThroughBirthsAndDeaths) {
    engine::ParticlePool pool;
    pool.SetCapacity(8);
    const engine::Particle* slots = pool.data();
    for (int cycle = 0; cycle < 100; ++cycle) {
        while (engine::Particle* p = pool.Add()) p->age = static_cast<float>(cycle);
        // Leaves 0 to 7 particles, so refills start from different levels, empty included.
        pool.Keep(cycle % 8);
        pool.SetCapacity(8);  // the same capacity again allocates nothing
    }
    EXPECT_EQ(pool.data(), slots);
    EXPECT_EQ(pool.capacity(), 8);
}

TEST(ParticlePool, ANewCapacityKeepsTheOldestThatFit) {
    engine::ParticlePool pool;
    pool.SetCapacity(5);
    // Ages 0 to 4 record birth order, so after the cut to 3 the last survivor has age 2.
    for (int i = 0; i < 5; ++i) pool.Add()->age = static_cast<float>(i);
    pool.SetCapacity(3);
    ASSERT_EQ(pool.size(), 3);
    EXPECT_EQ(pool.data()[2].age, 2.0f);
    pool.SetCapacity(10);
    EXPECT_EQ(pool.size(), 3);
    EXPECT_EQ(pool.data()[0].age, 0.0f);
}

}  // namespace
