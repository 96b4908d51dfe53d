/*
 * Renders particles offscreen and reads pixels back at world positions to check place, size,
 * colour, sorting and visibility. Square makes an emitter holding one motionless white particle,
 * which a test may tint or set moving through its setup callback. Most tests then take a shot and
 * compare single points just inside and just outside the expected square. The particle is emitted
 * at once, so a shot is possible before any frame has run.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_renderer.hpp"
#include "particle_test_emitter.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;
using engine::ParticleSystem;
using particle_test::Advance;
using render_test::At;

// One square particle of `size` units, still, at `at`, drawn in flat white unless tinted.
ParticleSystem& Square(render_test::Scene& scene, engine::Vec2 at, float size,
                       const std::function<void(ParticleSystem&)>& setup = {}) {
    auto& system = particle_test::Emitter(
        scene.host,
        [&](ParticleSystem& s) {
            // Set before the callback, so a test's own size would win.
            s.startSize = size;
            if (setup) setup(s);
        },
        at);
    auto& renderer = system.gameObject().AddComponent<engine::ParticleRenderer>();
    // Ten pixels at 10 pixels per unit make a sprite one unit wide, so a particle's size is also
    // its width in world units.
    renderer.sprite =
        engine::Sprite::FromImage(render_test::SolidImage(10, 10, Color::White()), 10.0f);
    // Comes last because the start colour, size and speed must be in place before the particle is
    // born.
    system.Emit(1);
    return system;
}

// Compares red, green and blue but not alpha.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(ParticleRenderer, DrawsEachParticleWhereItIsInItsColour) {
    render_test::Scene scene;
    Square(scene, {3, 0}, 2.0f, [](ParticleSystem& s) { s.startColor = Color{1, 0, 0, 1}; });
    Square(scene, {-4, 2}, 1.0f, [](ParticleSystem& s) {
        s.startColor = Color{0, 1, 0, 1};
        s.simulationSpace = engine::ParticleSimulationSpace::World;
    });
    scene.host.Frame(particle_test::kFrame);
    auto shot = scene.Shoot();
    EXPECT_TRUE(Near(At(*shot, {3, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(*shot, {3.8f, 0.8f}), {1, 0, 0, 1}));  // two units wide
    // The square is 2 wide and centred at x = 3, so it ends at x = 4 and this point is background.
    EXPECT_TRUE(Near(At(*shot, {4.3f, 0}), Color::Black()));
    EXPECT_TRUE(Near(At(*shot, {-4, 2}), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(*shot, {0, 0}), Color::Black()));
}

TEST(ParticleRenderer, ColourAndSizeFollowTheParticlesLife) {
    render_test::Scene scene;
    Square(scene, {0, 0}, 4.0f, [](ParticleSystem& s) {
        s.startLifetime = 2.0f;
        s.colorOverLifetime = engine::Gradient(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
        s.sizeOverLifetime = engine::ParticleCurve(1.0f, 0.0f);
    });
    auto young = scene.Shoot();
    EXPECT_TRUE(Near(At(*young, {0, 0}), {1, 0, 0, 1}));
    // Still unaged, the square is 4 wide and reaches x = 2.
    EXPECT_TRUE(Near(At(*young, {1.7f, 0}), {1, 0, 0, 1}));
    Advance(scene.host, 1.0);  // half its life: half the size, halfway to blue
    auto half = scene.Shoot();
    EXPECT_TRUE(Near(At(*half, {0, 0}), {0.5f, 0, 0.5f, 1}, 0.05f));
    EXPECT_TRUE(Near(At(*half, {0.8f, 0}), {0.5f, 0, 0.5f, 1}, 0.05f));
    // At half size the square is 2 wide and reaches x = 1, so 0.8 is covered and 1.3 is not.
    EXPECT_TRUE(Near(At(*half, {1.3f, 0}), Color::Black()));
}

TEST(ParticleRenderer, SortsWithSpritesByLayerOrder) {
    for (const int particleOrder : {-1, 1}) {
        render_test::Scene scene;
        scene.AddSprite("wall", render_test::SolidImage(40, 40, Color{0, 1, 0, 1}), {0, 0})
            .sortingOrder = 0;
        auto& system = Square(scene, {0, 0}, 2.0f, [](ParticleSystem& s) {
            s.startColor = Color{1, 0, 0, 1};
        });
        // The wall has order 0, so -1 puts the particle behind it and 1 in front.
        system.GetComponent<engine::ParticleRenderer>()->sortingOrder = particleOrder;
        auto shot = scene.Shoot();
        const Color expected = particleOrder > 0 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
        EXPECT_TRUE(Near(At(*shot, {0, 0}), expected)) << "order " << particleOrder;
    }
}

TEST(ParticleRenderer, LocalParticlesTurnWithTheirEmitter) {
    render_test::Scene scene;
    auto& system = Square(scene, {0, 0}, 1.0f, [](ParticleSystem& s) {
        s.startColor = Color{1, 1, 0, 1};
    });
    // Written straight into the pool as an emitter-local position. Turning the emitter by 90
    // degrees takes local (3, 0) to world (0, 3).
    system.particles().data()[0].position = {3, 0};
    system.transform().SetRotation(90.0f);
    auto shot = scene.Shoot();
    EXPECT_TRUE(Near(At(*shot, {0, 3}), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(*shot, {3, 0}), Color::Black()));
}

TEST(ParticleRenderer, ItsBoundsFollowTheParticlesForVisibility) {
    render_test::Scene scene;
    auto& system = Square(scene, {0, 0}, 1.0f, [](ParticleSystem& s) {
        s.simulationSpace = engine::ParticleSimulationSpace::World;
        s.startSpeed = 30.0f;
        s.shape.angle = 0.0f;  // straight up, out of the view within a second
    });
    auto* renderer = system.GetComponent<engine::ParticleRenderer>();
    // One frame moves the particle only 30 / 60 = 0.5 units, so it is still in view.
    scene.host.Frame(particle_test::kFrame);
    EXPECT_TRUE(renderer->isVisible());
    Advance(scene.host, 1.0);
    EXPECT_FALSE(renderer->isVisible());
    engine::Rect bounds;
    ASSERT_TRUE(renderer->GetWorldBounds(bounds));
    // After about another second the particle is near y = 30, and the bounds have to have moved
    // with it.
    EXPECT_GT(bounds.y, 20.0f);
}

}  // namespace
