// What the sandbox costs a frame without drawing: 25, 50, 100 and 200 zombies hunting as many
// brains (logic and physics), the physics step of the same world alone, and the closest-brain
// search alone (every zombie scanning every brain once: the search runs once a second per
// zombie, so a frame at 60 a second carries a sixtieth of it on average).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character_layers.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/damagable.hpp"
#include "game/sandbox/brain.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/sandbox/zombie.hpp"
#include "game/templates/template_registry.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The sandbox's own physics step.
constexpr float kStep = 0.01f;

struct Sandbox {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    Brawlmere::BrainRegistry& brains =
        host.AddService(std::make_unique<Brawlmere::BrainRegistry>());
    std::vector<Brawlmere::Zombie*> zombies;

    explicit Sandbox(int count) {
        host.AddService(std::make_unique<engine::AnimationService>());
        host.time.fixedDeltaTime = kStep;
        Brawlmere::EnsureCharacterLayers(physics);
        auto& floor = host.CreateObject("Solid Surface");
        floor.SetTag("Arena");
        floor.SetLayer(physics.NameToLayer(Brawlmere::kArenaLayerName));
        floor.transform().SetPosition({0.0f, -0.5f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({400.0f, 1.0f});
        auto& templates = Brawlmere::TemplateRegistry::Game();
        // Pairs spread along the floor, each brain a step in front of its zombie, so the crowd
        // walks, grabs and bites while it is measured.
        for (int i = 0; i < count; ++i) {
            const float x = -150.0f + 1.5f * static_cast<float>(i);
            engine::GameObject* z = templates.Instantiate(host, "Zombie", {x, 3.0f}, 0.0f);
            zombies.push_back(z->GetComponent<Brawlmere::Zombie>());
            engine::GameObject* b = templates.Instantiate(host, "Brain", {x + 0.8f, 2.0f}, 0.0f);
            // Bitten forever: the crowd stays as large as measured however long the run.
            b->GetComponent<Brawlmere::Damagable>()->health = 1e9f;
        }
        for (int i = 0; i < 60; ++i) host.Frame(kFrame);
    }
};

void BM_SandboxFrames(benchmark::State& state) {
    Sandbox sandbox(static_cast<int>(state.range(0)));
    for (auto _ : state) sandbox.host.Frame(kFrame);
    int holding = 0;
    for (auto* z : sandbox.zombies) holding += z->hasBrain ? 1 : 0;
    state.counters["holding"] = holding;
}

void BM_SandboxPhysicsStep(benchmark::State& state) {
    Sandbox sandbox(static_cast<int>(state.range(0)));
    sandbox.host.time.deltaTime = kFrame;
    for (auto _ : state) {
        // The zombies' forces keep the bodies awake as in a whole frame.
        for (auto* z : sandbox.zombies) z->Update();
        sandbox.physics.FixedStep(sandbox.host, kFrame);
    }
}

// Every zombie's search once: sixty frames' worth of searches.
void BM_SandboxClosestBrainScan(benchmark::State& state) {
    Sandbox sandbox(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (auto* z : sandbox.zombies)
            benchmark::DoNotOptimize(sandbox.brains.ClosestTo(z->head->position()));
}

}  // namespace

BENCHMARK(BM_SandboxFrames)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxPhysicsStep)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxClosestBrainScan)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
