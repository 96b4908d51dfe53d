/*
 * Runs particle systems in a bare host, without rendering, and checks emission timing, lifetime,
 * playback control, motion and repeatability. Each test configures an emitter through a callback
 * that runs before the system wakes, steps the host by frames, then reads the particle count or
 * the pool itself. The shared emitter starts with no stream, no speed and a 100 s particle life,
 * so unless a test shortens that life, the count equals the number of births. Times are rounded to
 * whole frames, so sample points are kept clear of the moments when something changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/physics2d.hpp"
#include "particle_test_emitter.hpp"

namespace {

using engine::ParticleSystem;
using engine::Vec2;
using particle_test::Advance;
using particle_test::Emitter;
using particle_test::kFrame;

// At 1/60 s a frame owes 100 / 60 = 1.67 particles, so the fraction has to carry over between
// frames; at 0.25 s a single frame owes 25. Either way one second gives 100.
TEST(ParticleSystem, StreamsExactlyItsRateWhateverTheFrameTime) {
    for (const double frame : {1.0 / 60, 1.0 / 30, 0.1, 0.25}) {
        engine::Host host;
        auto& system = Emitter(host, [](ParticleSystem& s) { s.rateOverTime = 100.0f; });
        Advance(host, 1.0, frame);
        EXPECT_EQ(system.particleCount(), 100) << "frame " << frame;
    }
}

// The second burst fires 5 particles in three cycles 0.1 s apart, at 1.0, 1.1 and 1.2 s. The rows
// sample between those times, so the total climbs 10, 15, 20, 25 and then stays.
TEST(ParticleSystem, BurstsFireAtTheirTimesForTheirCycles) {
    engine::Host host;
    auto& system = Emitter(host, [](ParticleSystem& s) {
        s.bursts = {{0.5f, 10, 10, 1, 0.0f, 1.0f}, {1.0f, 5, 5, 3, 0.1f, 1.0f}};
    });
    const struct {
        double until;
        int expected;
    } table[] = {{0.4, 0}, {0.55, 10}, {1.05, 15}, {1.15, 20}, {1.25, 25}, {3.0, 25}};
    double now = 0.0;
    for (const auto& row : table) {
        // Advance takes a length of time, not an end time, so each row steps just the difference
        // from the last one.
        Advance(host, row.until - now);
        now = row.until;
        EXPECT_EQ(system.particleCount(), row.expected) << "at " << row.until;
    }
}

TEST(ParticleSystem, LoopingReplaysItsBurstsAndAOneShotEndsWithAStop) {
    for (const bool looping : {true, false}) {
        engine::Host host;
        int stops = 0;
        auto& system = Emitter(host, [&](ParticleSystem& s) {
            s.duration = 1.0f;
            s.looping = looping;
            s.startLifetime = 0.5f;
            s.bursts = {{0.0f, 5, 5, 1, 0.0f, 1.0f}};
            s.OnParticleSystemStopped.Subscribe([&stops] { ++stops; });
        });
        Advance(host, 0.3);
        EXPECT_EQ(system.particleCount(), 5);
        Advance(host, 0.5);  // 0.8 s: the burst has died, the duration runs on
        EXPECT_EQ(system.particleCount(), 0);
        EXPECT_TRUE(system.isPlaying());
        EXPECT_EQ(stops, 0);
        Advance(host, 0.4);  // 1.2 s: a second loop has begun, or the one shot is over
        // The looping system fires again at 1.0 s and those particles live until 1.5 s, so five
        // are alive at 1.2 s.
        EXPECT_EQ(system.particleCount(), looping ? 5 : 0);
        EXPECT_EQ(system.isPlaying(), looping);
        EXPECT_EQ(stops, looping ? 0 : 1);
        Advance(host, 2.0);
        EXPECT_EQ(stops, looping ? 0 : 1);  // raised once
    }
}

// The duration ends at 0.2 s but the particles live until 0.3 s, and the object has to last until
// both are over. It is therefore still there at 0.25 s and gone by 0.45 s.
TEST(ParticleSystem, StopActionDestroysAFinishedEffect) {
    engine::Host host;
    auto& system = Emitter(host, [](ParticleSystem& s) {
        s.looping = false;
        s.duration = 0.2f;
        s.startLifetime = 0.3f;
        s.bursts = {{0.0f, 3, 3, 1, 0.0f, 1.0f}};
        s.stopAction = engine::ParticleStopAction::Destroy;
    });
    // A handle can be tested after the object is destroyed, when the system reference can no
    // longer be used.
    engine::Handle<engine::GameObject> object(&system.gameObject());
    Advance(host, 0.25);
    EXPECT_TRUE(object);
    Advance(host, 0.2);
    EXPECT_FALSE(object);
}

// At 1000 births a second and lives averaging 0.125 s, about 125 particles would be alive without
// a cap. The cap of 50 therefore keeps limiting births while old particles die.
TEST(ParticleSystem, EmittingAndDyingNeverGrowsThePool) {
    engine::Host host;
    auto& system = Emitter(host, [](ParticleSystem& s) {
        s.maxParticles = 50;
        s.rateOverTime = 1000.0f;
        s.startLifetime = {0.05f, 0.2f};
        s.startSpeed = 3.0f;
    });
    // A first frame lets the pool take its capacity before the slot address is recorded.
    host.Frame(kFrame);
    const engine::Particle* slots = system.particles().data();
    int fewest = 50;
    for (int f = 0; f < 600; ++f) {
        host.Frame(kFrame);
        ASSERT_LE(system.particleCount(), 50);
        fewest = std::min(fewest, system.particleCount());
    }
    EXPECT_EQ(system.particles().data(), slots);
    EXPECT_EQ(system.particles().capacity(), 50);
    // Deaths and refills overlap, so the pool must not run empty at any frame.
    EXPECT_GT(fewest, 0);
    // Lowering the cap later keeps the oldest that fit, and the pool stays at the cap.
    system.maxParticles = 20;
    Advance(host, 0.5);
    EXPECT_EQ(system.particles().capacity(), 20);
    EXPECT_LE(system.particleCount(), 20);
}

TEST(ParticleSystem, StopKeepsTheLiveParticlesAndClearRemovesThem) {
    engine::Host host;
    auto& system = Emitter(host, [](ParticleSystem& s) { s.rateOverTime = 60.0f; });
    auto& child = Emitter(host, [](ParticleSystem& s) { s.rateOverTime = 60.0f; });
    child.transform().SetParent(&system.transform());
    Advance(host, 0.5);
    // Particles live 100 s, so from here the count can change only through new births or a clear.
    const int before = system.particleCount();
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(child.isEmitting());  // children stop with it
    Advance(host, 0.5);
    EXPECT_EQ(system.particleCount(), before);
    EXPECT_TRUE(system.IsAlive());
    // Passing false leaves the children out, so the child stays stopped.
    system.Play(false);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    Advance(host, 0.5);
    EXPECT_GT(system.particleCount(), before);
    system.Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isStopped());
    // The clear was also limited to this system, so the child keeps the particles it had when it
    // was stopped.
    EXPECT_GT(child.particleCount(), 0);
    child.Clear();
    EXPECT_EQ(child.particleCount(), 0);
}

// The particle is born without speed at the emitter's position, (2, 1), and the emitter is then
// moved and turned. In world space the particle stays at (2, 1). In local space it is stored
// relative to the emitter, so it has to be put through the transform to compare, and lands on the
// new position (-3, 4).
TEST(ParticleSystem, WorldSpaceParticlesStayBehindAndLocalOnesFollow) {
    for (const auto space :
         {engine::ParticleSimulationSpace::World, engine::ParticleSimulationSpace::Local}) {
        engine::Host host;
        auto& system =
            Emitter(host, [space](ParticleSystem& s) { s.simulationSpace = space; }, {2, 1});
        system.Emit(1);
        system.transform().SetPosition({-3, 4});
        system.transform().SetRotation(90.0f);
        host.Frame(kFrame);
        const Vec2 p = system.particles().data()[0].position;
        const Vec2 world = space == engine::ParticleSimulationSpace::World
                               ? p
                               : system.transform().TransformPoint(p);
        const Vec2 expected =
            space == engine::ParticleSimulationSpace::World ? Vec2{2, 1} : Vec2{-3, 4};
        EXPECT_NEAR(world.x, expected.x, 1e-4f);
        EXPECT_NEAR(world.y, expected.y, 1e-4f);
    }
}

// Velocity after one second is gravity times modifier: -5 * 2 = -10 with physics present. Without
// a physics service the system falls back to -9.81, and a modifier of 0 means no fall at all.
TEST(ParticleSystem, FallsByThePhysicsGravityTimesItsModifier) {
    const struct {
        bool withPhysics;
        float modifier;
        float expectedVelocity;
    } table[] = {{true, 2.0f, -10.0f}, {false, 1.0f, -9.81f}, {true, 0.0f, 0.0f}};
    for (const auto& row : table) {
        engine::Host host;
        if (row.withPhysics)
            host.AddService(std::make_unique<engine::Physics2D>()).gravity = {0, -5};
        auto& system = Emitter(host, [&](ParticleSystem& s) {
            s.gravityModifier = row.modifier;
            s.simulationSpace = engine::ParticleSimulationSpace::World;
        });
        system.Emit(1);
        Advance(host, 1.0);
        const engine::Particle& p = system.particles().data()[0];
        EXPECT_NEAR(p.velocity.y, row.expectedVelocity, 1e-3f);
        // From rest the distance is half the final speed times one second. The wide tolerance
        // leaves room for frame stepping: updating velocity once per frame can be off by about 10
        // / 2 / 60 = 0.083.
        EXPECT_NEAR(p.position.y, row.expectedVelocity * 0.5f, 0.1f);
    }
}

TEST(ParticleSystem, ShapesPlaceAndAimWhereTheySay) {
    using engine::ParticleShapeType;
    engine::Host host;
    // A cone turned to point left, a ring of radius 2, a quarter arc from a point.
    auto& cone = Emitter(host, [](ParticleSystem& s) {
        s.shape.type = ParticleShapeType::Cone;
        s.shape.angle = 30.0f;
        s.startSpeed = 1.0f;
        s.simulationSpace = engine::ParticleSimulationSpace::World;
    });
    // An unturned cone points up, so 90 degrees aims it along (-1, 0), the axis used for the
    // angles below.
    cone.transform().SetRotation(90.0f);
    auto& ring = Emitter(host, [](ParticleSystem& s) {
        s.shape.type = ParticleShapeType::Circle;
        s.shape.radius = 2.0f;
        s.shape.radiusThickness = 0.0f;
        s.startSpeed = 1.0f;
    });
    auto& quarter = Emitter(host, [](ParticleSystem& s) {
        s.shape.type = ParticleShapeType::Point;
        s.shape.arc = 90.0f;
        s.startSpeed = 1.0f;
    });
    // Emit creates the particles immediately and no frame runs, so positions and velocities are
    // read exactly as the shape set them.
    for (ParticleSystem* s : {&cone, &ring, &quarter}) s->Emit(200);
    float widest = 0.0f;
    for (const engine::Particle& p : cone.particles()) {
        // Speed is 1, so the dot product is the cosine of the angle off the axis. Rounding can
        // push it slightly past 1, where acos gives NaN, hence the clamp.
        const float off = std::acos(std::clamp(Vec2::Dot(p.velocity, {-1, 0}), -1.0f, 1.0f));
        widest = std::max(widest, off * engine::kRad2Deg);
    }
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 25.0f);  // and it does spread
    for (const engine::Particle& p : ring.particles()) {
        EXPECT_NEAR(p.position.Length(), 2.0f, 1e-4f);
        // Dividing by the radius of 2 gives the unit outward direction, so a dot product of 1
        // means the whole speed points away from the centre.
        EXPECT_NEAR(Vec2::Dot(p.velocity, p.position / 2.0f), 1.0f, 1e-4f);  // outwards
    }
    // A 90 degree arc covers the directions from +x to +y, so neither component may be negative
    // beyond rounding.
    for (const engine::Particle& p : quarter.particles()) {
        EXPECT_GE(p.velocity.x, -1e-6f);
        EXPECT_GE(p.velocity.y, -1e-6f);
    }
}

// The emitter jumps one unit per frame while ten particles are born, so they have to be spread
// along the path 1 / 10 = 0.1 apart instead of piling up at its end.
TEST(ParticleSystem, AFastEmitterInWorldSpaceLeavesAnEvenLine) {
    engine::Host host;
    auto& system = Emitter(host, [](ParticleSystem& s) {
        s.simulationSpace = engine::ParticleSimulationSpace::World;
        s.rateOverTime = 600.0f;  // ten per frame
    });
    for (int f = 1; f <= 6; ++f) {
        system.transform().SetPosition({static_cast<float>(f), 0});
        host.Frame(kFrame);
    }
    std::vector<float> xs;
    for (const engine::Particle& p : system.particles()) xs.push_back(p.position.x);
    // Sorted by place, so the check does not depend on the order of particles in the pool.
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 60u);
    // Indices 0 to 9 are the first frame's births and are left out; 11 against 10 is the first
    // pair from the second frame.
    for (size_t i = 11; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.1f, 1e-3f);
}

TEST(ParticleSystem, RunsAreReproducibleAndLeaveTheGamesDrawsAlone) {
    // Plays one effect in a fresh host seeded with 42 and returns the next number the game would
    // draw. Positions are collected only when a vector is passed.
    const auto run = [](int count, std::vector<Vec2>* positions) {
        engine::Host host(42);
        auto& system = Emitter(host, [count](ParticleSystem& s) {
            s.startSpeed = {1.0f, 5.0f};
            s.shape.angle = 90.0f;
            s.bursts = {{0.0f, count, count, 1, 0.0f, 1.0f}};
        });
        Advance(host, 0.5);
        if (positions)
            for (const engine::Particle& p : system.particles()) positions->push_back(p.position);
        return host.random.Range(0, 1 << 30);
    };
    std::vector<Vec2> a, b;
    const int drawA = run(100, &a);
    run(100, &b);
    // Exact equality is intended: the same seed and the same frames must repeat the same
    // arithmetic.
    EXPECT_EQ(a, b);
    // How many particles an effect had does not change what the game draws next.
    EXPECT_EQ(run(5, nullptr), drawA);
}

TEST(ParticleSystem, AFixedSeedReplaysTheSameParticles) {
    engine::Host host;
    auto& system = Emitter(host, [](ParticleSystem& s) {
        s.randomSeed = 1234;
        s.startSpeed = {1.0f, 5.0f};
        s.bursts = {{0.0f, 20, 20, 1, 0.0f, 1.0f}};
    });
    Advance(host, 0.2);
    std::vector<Vec2> first;
    for (const engine::Particle& p : system.particles()) first.push_back(p.position);
    // Clearing matters here, since the first 20 particles would otherwise still be alive and be
    // counted with the replay. Play then starts over from time zero, so the burst fires again.
    system.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    system.Play();
    Advance(host, 0.2);
    std::vector<Vec2> second;
    for (const engine::Particle& p : system.particles()) second.push_back(p.position);
    EXPECT_EQ(first, second);
}

TEST(ParticleSystem, KeepsGameTimeUnlessToldToUseRealTime) {
    engine::Host host;
    auto& game = Emitter(host, [](ParticleSystem& s) { s.rateOverTime = 60.0f; });
    auto& real = Emitter(host, [](ParticleSystem& s) {
        s.rateOverTime = 60.0f;
        s.useUnscaledTime = true;
    });
    // A scale of 0 stops game time while the host's frames still carry real time, so only the
    // unscaled emitter produces its 60 particles.
    host.time.timeScale = 0.0f;  // paused
    Advance(host, 1.0);
    EXPECT_EQ(game.particleCount(), 0);
    EXPECT_EQ(real.particleCount(), 60);
}

TEST(ParticleSystem, StartsAfterItsDelayAndPlaysOnlyWhenAskedWithoutPlayOnAwake) {
    engine::Host host;
    auto& delayed = Emitter(host, [](ParticleSystem& s) {
        s.startDelay = 0.5f;
        s.rateOverTime = 10.0f;
    });
    auto& idle = Emitter(host, [](ParticleSystem& s) {
        s.playOnAwake = false;
        s.rateOverTime = 10.0f;
    });
    Advance(host, 0.45);
    EXPECT_EQ(delayed.particleCount(), 0);
    Advance(host, 0.55);  // half a second of emission
    // One second has passed in all, less the 0.5 s delay, which at 10 a second gives 5.
    EXPECT_EQ(delayed.particleCount(), 5);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.particleCount(), 0);
}

}  // namespace
