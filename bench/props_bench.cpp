// What breaking props and a lightning field cost, without drawing: a vase breaking into its
// pieces and a prop with health bursting into chips (the break itself and the frame that
// follows, with the loose pieces in the physics world), and frames of two posed fighters with a
// lightning field over one of them beside the same frames without it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/damagable.hpp"
#include "game/props/disassembler.hpp"
#include "game/props/janitor.hpp"
#include "game/props/lightning_hitter.hpp"
#include "game/props/prop_templates.hpp"
#include "game/templates/template_registry.hpp"

using Brawlmere::BodyPart;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Arena {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());

    Arena() {
        host.AddService(std::make_unique<engine::AnimationService>());
        host.time.fixedDeltaTime = kFrame;
        Brawlmere::EnsureCharacterLayers(physics);
        auto& floor = host.CreateObject("Solid Surface");
        floor.SetTag("Arena");
        floor.SetLayer(Brawlmere::kArenaLayer);
        floor.transform().SetPosition({0.0f, -0.5f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({200.0f, 1.0f});
        host.Frame(kFrame);
    }
    void ClearLoose() {
        for (auto* j : host.FindObjectsOfType<Brawlmere::Janitor>(true))
            host.Destroy(j->gameObject());
        for (auto* b : host.FindObjectsOfType<engine::Rigidbody2D>(true))
            if (b->gameObject().name() == "Chip") host.Destroy(b->gameObject());
        host.Frame(kFrame);
    }
};

// The vase breaking: its seven pieces let go, its sound, its removal, then the frame.
void BM_VaseBreaks(benchmark::State& state) {
    Arena arena;
    const Brawlmere::TemplateRef vase = Brawlmere::TemplateRegistry::Game().Find("Vase");
    for (auto _ : state) {
        state.PauseTiming();
        arena.ClearLoose();
        auto& made = vase->Instantiate(arena.host, {0.0f, 0.0f}, 0.0f);
        auto* prop = made.GetComponent<Brawlmere::Disassembler>();
        arena.host.Frame(kFrame);
        state.ResumeTiming();
        prop->Break();
        arena.host.Frame(kFrame);
    }
}

// A prop with health taking a hit it survives (`range(0)` chips thrown) or bursting (the same
// number of final chunks), then the frame.
Brawlmere::TemplateRef ChipTemplate() {
    return std::make_shared<const Brawlmere::ObjectTemplate>("Chip", [](engine::GameObject& o) {
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.04f);
        o.SetActive(false);
    });
}

void BM_DamagableBursts(benchmark::State& state) {
    Arena arena;
    const auto chips = static_cast<size_t>(state.range(0));
    const bool burst = state.range(1) != 0;
    const Brawlmere::TemplateRef chip = ChipTemplate();
    for (auto _ : state) {
        state.PauseTiming();
        arena.ClearLoose();
        engine::GameObject* made = nullptr;
        {
            engine::Host::ActivationBatch batch(arena.host);
            made = &arena.host.CreateObject("Brain");
            made->transform().SetPosition({0.0f, 1.0f});
            made->AddComponent<engine::Rigidbody2D>();
            auto& d = made->AddComponent<Brawlmere::Damagable>();
            d._cloneChunks.assign(chips, chip);
            d._finalChunks.assign(chips, chip);
            d.health = burst ? 1.0f : 1000.0f;
        }
        auto* damagable = made->GetComponent<Brawlmere::Damagable>();
        state.ResumeTiming();
        damagable->Damage(2.0f);
        arena.host.Frame(kFrame);
        state.PauseTiming();
        if (!burst) arena.host.Destroy(*made);  // one prop at a time
        state.ResumeTiming();
    }
}

// Two posed fighters; with the field, one stands in it and is zapped every quarter second.
void BM_LightningFieldFrames(benchmark::State& state) {
    Arena arena;
    const bool withField = state.range(0) != 0;
    auto& registry = Brawlmere::TemplateRegistry::Game();
    auto* a = registry.Instantiate(arena.host, "Character", {-2.0f, 0.0f}, 0.0f)
                  ->GetComponent<Brawlmere::Character>();
    auto* b = registry.Instantiate(arena.host, "Character", {2.0f, 0.0f}, 0.0f)
                  ->GetComponent<Brawlmere::Character>();
    a->opponent = b;
    b->opponent = a;
    engine::Handle<Brawlmere::LightningHitter> field;
    for (int i = 0; i < 30; ++i) arena.host.Frame(kFrame);
    int frames = 0;
    double targets = 0.0;
    for (auto _ : state) {
        if (withField && !field) {
            state.PauseTiming();
            // The fighter is made whole again so every field has a body to arc into.
            for (auto* limb : b->activeLimbs) limb->health = 1e9f;
            engine::GameObject* made =
                registry.Instantiate(arena.host, Brawlmere::kLightningFieldTemplate,
                                     b->Part(BodyPart::Chest)->position(), 0.0f);
            field = made->GetComponent<Brawlmere::LightningHitter>();
            field->character = a;
            field->damage = 1e-6f;
            state.ResumeTiming();
        }
        arena.host.Frame(kFrame);
        ++frames;
        if (field) targets += static_cast<double>(field->targets.size());
    }
    // Limbs in the field on an average frame (zapped limbs fly off and come back).
    state.counters["targets"] = frames > 0 ? targets / frames : 0.0;
}

// One zap into a whole fighter inside the field (17 limbs: the first always, the others by
// chance), without the frame.
void BM_LightningZap(benchmark::State& state) {
    Arena arena;
    auto& registry = Brawlmere::TemplateRegistry::Game();
    auto* b = registry.Instantiate(arena.host, "Character", {2.0f, 0.0f}, 0.0f)
                  ->GetComponent<Brawlmere::Character>();
    arena.host.Frame(kFrame);
    engine::GameObject* made =
        registry.Instantiate(arena.host, Brawlmere::kLightningFieldTemplate, {0.0f, 50.0f}, 0.0f);
    auto* field = made->GetComponent<Brawlmere::LightningHitter>();
    field->damage = 1e-6f;
    for (auto* limb : b->activeLimbs) {
        limb->health = 1e9f;
        field->OnTriggerEnter2D(*limb->collider);
    }
    for (auto _ : state) field->Zap();
    state.counters["targets"] = static_cast<double>(field->targets.size());
}

}  // namespace

BENCHMARK(BM_LightningZap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VaseBreaks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DamagableBursts)
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({16, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightningFieldFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
