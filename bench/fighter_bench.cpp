// What fighters cost a frame without drawing: 2 and 20 of them standing posed, falling as free
// ragdolls, and breaking (a limb broken every few frames), each set beside the physics step
// alone (Box2D's step with the layer's body sync) of the same world in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/templates/template_registry.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Scene { Posed = 0, Falling = 1, Breaking = 2 };

struct Arena {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    std::vector<Brawlmere::Character*> fighters;
    int frame = 0;

    Arena(int count, Scene scene) {
        host.AddService(std::make_unique<engine::AnimationService>());
        host.time.fixedDeltaTime = kFrame;
        Brawlmere::EnsureCharacterLayers(physics);
        auto& floor = host.CreateObject("Solid Surface");
        floor.SetTag("Arena");
        floor.SetLayer(Brawlmere::kArenaLayer);
        floor.transform().SetPosition({0.0f, -0.5f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({200.0f, 1.0f});
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = Brawlmere::TemplateRegistry::Game().Instantiate(
                host, "Character", {-40.0f + 4.0f * static_cast<float>(i), 0.0f}, 0.0f);
            fighters.push_back(o->GetComponent<Brawlmere::Character>());
        }
        host.Frame(kFrame);
        if (scene != Scene::Posed)
            for (auto* f : fighters) f->Ragdoll();
        for (int i = 0; i < 30; ++i) host.Frame(kFrame);
    }

    // Breaks the next living limb that does not hold the gem, across the fighters in turn.
    void BreakOne() {
        auto* f = fighters[static_cast<size_t>(frame) % fighters.size()];
        for (Brawlmere::Limb* limb : f->activeLimbs)
            if (!limb->isVital) {
                limb->Damage({1000.0f});
                return;
            }
    }
};

void BM_FighterFrames(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(1));
    Arena arena(static_cast<int>(state.range(0)), scene);
    for (auto _ : state) {
        if (scene == Scene::Breaking && arena.frame % 6 == 0) arena.BreakOne();
        arena.host.Frame(kFrame);
        ++arena.frame;
    }
}

// The physics step of the same world alone (with the stabilizer's forces, which keep free
// ragdolls awake): what the rest of the frame adds is the difference.
void BM_FighterPhysicsStep(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(1));
    Arena arena(static_cast<int>(state.range(0)), scene);
    arena.host.time.deltaTime = kFrame;
    for (auto _ : state) {
        // The stabilizer's forces keep the ragdolls awake as in a whole frame.
        for (auto* f : arena.fighters) f->Update();
        arena.physics.FixedStep(arena.host, kFrame);
    }
}

}  // namespace

// Arguments: fighters, scene (0 posed, 1 falling, 2 breaking).
BENCHMARK(BM_FighterFrames)->ArgsProduct({{2, 20}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FighterPhysicsStep)->ArgsProduct({{2, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);
