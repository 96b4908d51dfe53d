/*
 * Drops particles onto a box collider through a real physics world and checks what the particle
 * system reports and does on contact. Drop builds the host, physics, floor and emitter, lets each
 * test adjust the emitter, and gathers the reported hits in a vector. A test then steps the host
 * by whole frames and compares the hits and the surviving particles with the floor's position. The
 * shared emitter gives particles a 100 s life, so one that vanishes within these short runs was
 * removed by a collision or a handler, not by age.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "particle_test_emitter.hpp"

namespace {

using engine::ParticleCollision;
using engine::ParticleCollisionResponse;
using engine::ParticleSystem;
using particle_test::Advance;
using particle_test::Emitter;

constexpr int kFloorLayer = 8;
constexpr float kFloorTop = -1.5f;

// Ten particles dropped from the origin onto a floor whose top is at y = -1.5.
struct Drop {
    engine::Host host;
    // Initialised from host.AddService, so host has to stay declared before it: members are
    // constructed in declaration order.
    engine::Physics2D& physics;
    engine::BoxCollider2D* floor = nullptr;
    ParticleSystem* system = nullptr;
    std::vector<ParticleCollision> hits;

    explicit Drop(const std::function<void(ParticleSystem&)>& setup)
        : physics(host.AddService(std::make_unique<engine::Physics2D>())) {
        physics.gravity = {0, -10};
        auto& ground = host.CreateObject("Floor");
        ground.SetLayer(kFloorLayer);
        ground.transform().SetPosition({0, -2});
        floor = &ground.AddComponent<engine::BoxCollider2D>();
        // One unit tall and centred at y = -2, so the top is at -2 + 0.5 = -1.5. Moving or
        // resizing the box means changing kFloorTop too.
        floor->SetSize({20, 1});
        system = &Emitter(host, [&](ParticleSystem& s) {
            s.gravityModifier = 1.0f;
            s.shape.type = engine::ParticleShapeType::Cone;
            s.shape.angle = 20.0f;
            s.startSpeed = 1.0f;
            s.bursts = {{0.0f, 10, 10, 1, 0.0f, 1.0f}};
            s.collision.enabled = true;
            s.collision.collidesWith = 1u << kFloorLayer;
            // Runs after the defaults above, so a test can override any of them, and before the
            // emitter wakes.
            setup(s);
            // The handler captures this, so a Drop has to stay where it was constructed.
            s.OnParticleCollision.Subscribe(
                [this](const ParticleCollision& hit) { hits.push_back(hit); });
        });
    }
};

TEST(ParticleCollision, KilledParticlesReportWhereTheyHit) {
    for (const auto space :
         {engine::ParticleSimulationSpace::World, engine::ParticleSimulationSpace::Local}) {
        Drop drop([space](ParticleSystem& s) {
            s.simulationSpace = space;
            s.collision.response = ParticleCollisionResponse::Kill;
        });
        // Even a particle launched straight up at 1 m/s lands after (1 + sqrt(31)) / 10, about
        // 0.66 s, so 1.5 s covers all ten.
        Advance(drop.host, 1.5);
        ASSERT_EQ(drop.hits.size(), 10u);
        for (const ParticleCollision& hit : drop.hits) {
            EXPECT_NEAR(hit.point.y, kFloorTop, 1e-3f);
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
            EXPECT_LT(hit.velocity.y, -4.0f);  // fell about 1.5 m
            EXPECT_EQ(hit.collider.get(), drop.floor);
        }
        EXPECT_EQ(drop.system->particleCount(), 0);
    }
}

TEST(ParticleCollision, BouncedParticlesComeBackUpAndNeverSinkThrough) {
    Drop drop([](ParticleSystem& s) {
        s.collision.response = ParticleCollisionResponse::Bounce;
        s.collision.bounce = 0.6f;
    });
    bool rose = false;
    for (int f = 0; f < 180; ++f) {
        drop.host.Frame(particle_test::kFrame);
        for (const engine::Particle& p : drop.system->particles()) {
            ASSERT_GE(p.position.y, kFloorTop - 1e-3f) << "frame " << f;
            // Particles start at only 1 m/s, so a rise faster than 2 has to come from a bounce,
            // which returns about 5.5 * 0.6 = 3.3 m/s.
            if (!drop.hits.empty() && p.velocity.y > 2.0f) rose = true;
        }
    }
    EXPECT_GE(drop.hits.size(), 10u);
    EXPECT_TRUE(rose);
    EXPECT_EQ(drop.system->particleCount(), 10);
}

// The rebound of about 0.55 m/s is under the kill speed of 1, so each particle dies at its first
// contact and ten particles give exactly ten hits.
TEST(ParticleCollision, SlowBouncesDieAtTheKillSpeed) {
    Drop drop([](ParticleSystem& s) {
        s.collision.bounce = 0.1f;
        s.collision.minKillSpeed = 1.0f;  // 0.1 of a ~5.5 m/s fall
    });
    Advance(drop.host, 1.5);
    EXPECT_EQ(drop.hits.size(), 10u);
    EXPECT_EQ(drop.system->particleCount(), 0);
}

TEST(ParticleCollision, OnlyTheMaskedLayersAndSolidCollidersStopParticles) {
    // The first row masks out just the floor's layer; the second accepts every layer but makes the
    // floor a trigger.
    const struct {
        const char* name;
        uint32_t mask;
        bool trigger;
    } table[] = {{"other layers", ~(1u << kFloorLayer), false}, {"trigger", ~0u, true}};
    for (const auto& row : table) {
        Drop drop([&](ParticleSystem& s) { s.collision.collidesWith = row.mask; });
        drop.floor->SetIsTrigger(row.trigger);
        Advance(drop.host, 1.5);
        EXPECT_TRUE(drop.hits.empty()) << row.name;
        ASSERT_EQ(drop.system->particleCount(), 10) << row.name;
        // With nothing in the way, y after 1.5 s is about 1.5 - 5 * 2.25 = -9.75, well below the
        // -2.5 asked for.
        EXPECT_LT(drop.system->particles().data()[0].position.y, kFloorTop - 1.0f) << row.name;
        // The world's own query settings are as they were.
        EXPECT_TRUE(drop.physics.queriesHitTriggers);
        EXPECT_TRUE(drop.physics.queriesStartInColliders);
    }
}

TEST(ParticleCollision, AHandlerMayClearOrDestroyTheEffect) {
    Drop drop([](ParticleSystem& s) { s.collision.response = ParticleCollisionResponse::Bounce; });
    engine::Handle<engine::GameObject> effect(&drop.system->gameObject());
    // Called while the system is still reporting a collision, so the system has to survive losing
    // its particles and its object partway through.
    drop.system->OnParticleCollision.Subscribe([&drop](const ParticleCollision&) {
        drop.system->Clear();
        drop.host.Destroy(drop.system->gameObject());
    });
    Advance(drop.host, 1.5);
    // The object is gone by now and drop.system with it, so the checks use just the handle and the
    // recorded hits.
    EXPECT_FALSE(effect);
    EXPECT_GE(drop.hits.size(), 1u);
}

}  // namespace
