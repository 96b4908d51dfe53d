// The cost of a thousand live particles: simulation (streaming births and deaths, with and
// without collisions against the physics world), building their geometry, a headless frame, and
// a frame through the software renderer at 1280x720 next to the same dots drawn as one sprite
// each. "allocs" counts heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counted; the library's own operator delete frees what malloc gave. GCC sees malloc inlined
// here and the library's delete at every container and takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLive = 1000;

struct Scene {
    engine::Host host{7};
    engine::RenderService& render;
    engine::Physics2D& physics;
    engine::Camera* camera = nullptr;
    ParticleSystem* system = nullptr;

    // A fountain streaming kLive particles a second that live a second, so about kLive are alive
    // with as many born and dying every second.
    explicit Scene(bool collide)
        : render(host.AddService(std::make_unique<engine::RenderService>(
              std::make_unique<engine::NullRenderBackend>()))),
          physics(host.AddService(std::make_unique<engine::Physics2D>())) {
        host.screen.width = 1280;
        host.screen.height = 720;
        camera = &host.CreateObject("camera").AddComponent<engine::Camera>();
        auto& floor = host.CreateObject("floor");
        floor.transform().SetPosition({0, -4});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({30, 1});
        engine::Host::ActivationBatch batch(host);
        auto& o = host.CreateObject("fountain");
        o.transform().SetPosition({0, -1});
        system = &o.AddComponent<ParticleSystem>();
        system->maxParticles = kLive + 100;
        system->rateOverTime = kLive;
        system->startLifetime = 1.0f;
        system->startSpeed = {3.0f, 8.0f};
        system->startSize = {0.1f, 0.25f};
        system->startRotation = {0.0f, 360.0f};
        system->angularVelocity = {-180.0f, 180.0f};
        system->startColor = {Color::Hex(0xffd060), Color::Hex(0xff4010)};
        system->colorOverLifetime = engine::Gradient(Color::White(), Color{1, 1, 1, 0});
        system->sizeOverLifetime = engine::ParticleCurve(1.0f, 0.3f);
        system->gravityModifier = 1.0f;
        system->shape.angle = 60.0f;
        system->simulationSpace = engine::ParticleSimulationSpace::World;
        system->collision.enabled = collide;
        o.AddComponent<engine::ParticleRenderer>();
    }

    void Warm() {
        for (int i = 0; i < 120; ++i) system->Simulate(kFrame);
    }
};

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_Simulate1000(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    scene.Warm();
    const long before = allocations.load();
    for (auto _ : state) scene.system->Simulate(kFrame);
    ReportAllocations(state, before);
    state.counters["live"] = scene.system->particleCount();
}
BENCHMARK(BM_Simulate1000)->ArgName("collide")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Geometry1000(benchmark::State& state) {
    Scene scene(false);
    scene.Warm();
    engine::NullRenderBackend null;
    engine::RenderContext context(null, 1280, 720);
    auto* renderer = scene.system->GetComponent<engine::ParticleRenderer>();
    renderer->Draw(context, *scene.camera);
    const long before = allocations.load();
    for (auto _ : state) renderer->Draw(context, *scene.camera);
    ReportAllocations(state, before);
    state.counters["live"] = scene.system->particleCount();
}
BENCHMARK(BM_Geometry1000)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame1000(benchmark::State& state) {
    Scene scene(false);
    for (int i = 0; i < 120; ++i) scene.host.Frame(kFrame);
    for (auto _ : state) scene.host.Frame(kFrame);
    state.counters["live"] = scene.system->particleCount();
}
BENCHMARK(BM_HeadlessFrame1000)->Unit(benchmark::kMicrosecond);

// The frame as the software renderer draws it: the particles in one call, or (baseline) the same
// dots as one sprite each, frozen where the particles were.
void BM_Offscreen1000At1280x720(benchmark::State& state) {
    const bool asSprites = state.range(0) != 0;
    Scene scene(false);
    scene.Warm();
    if (asSprites) {
        const engine::Sprite& dot = engine::ParticleRenderer::DefaultSprite();
        for (const engine::Particle& p : scene.system->particles()) {
            auto& o = scene.host.CreateObject("dot");
            o.transform().SetPosition(p.position);
            o.transform().SetRotation(p.rotation);
            o.transform().SetLocalScale({p.size, p.size});
            auto& sprite = o.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = dot;
            sprite.color = p.color;
        }
        scene.system->GetComponent<engine::ParticleRenderer>()->SetEnabled(false);
    }
    engine::OffscreenTarget target(1280, 720);
    for (auto _ : state) scene.render.RenderTo(scene.host, target.backend(), 1280, 720);
    state.counters["live"] = scene.system->particleCount();
}
BENCHMARK(BM_Offscreen1000At1280x720)
    ->ArgName("sprites")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_OffscreenEmptyAt1280x720(benchmark::State& state) {
    Scene scene(false);
    scene.system->gameObject().SetActive(false);
    engine::OffscreenTarget target(1280, 720);
    for (auto _ : state) scene.render.RenderTo(scene.host, target.backend(), 1280, 720);
}
BENCHMARK(BM_OffscreenEmptyAt1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
