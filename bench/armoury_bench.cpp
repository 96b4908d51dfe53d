// The cost of many shots in the air and of firing one.
//
// A frame of the whole host with 1,000 live projectiles of one gun about the arena (each ignoring
// its fighter's 17 limbs and its gun by ignored pairs and its siblings by the gun's ignore group),
// beside bare Box2D stepping 1,000 bullet bodies; and one Item::Action of a pistol, spawning one
// shot, with none and with 1,000 of its shots already alive.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/content/manager_data.hpp"
#include "game/content/weapon_table.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/item.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"
#include "game/props/weapon_templates.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace {

// Plain function handed to RegisterWeaponTemplates as its frame lookup; it forwards the name and
// returns the answer as an optional.
std::optional<Brawlmere::WeaponFrame> BenchFrame(std::string_view name) {
    return Brawlmere::WeaponFrameOf(name);
}

// The shared scene: a floor, two fighters and a gun in the back arm of the first. host is declared
// first because the initialiser of physics already uses it.
struct Arena {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    Brawlmere::Character* shooter = nullptr;
    Brawlmere::Item* gun = nullptr;

    Arena() {
        // The fixed step is as long as the frames run below, so physics and frame time advance at
        // the same rate.
        host.time.fixedDeltaTime = 1.0f / 60.0f;
        host.AddService(std::make_unique<engine::AnimationService>());
        // The registry is shared by the whole process while an Arena is built for each benchmark
        // run, so a static initialiser registers the templates just once.
        static const bool registered = [] {
            auto& registry = Brawlmere::TemplateRegistry::Game();
            Brawlmere::RegisterCharacterTemplates(registry);
            Brawlmere::RegisterWeaponTemplates(registry, BenchFrame);
            return true;
        }();
        (void)registered;
        Brawlmere::EnsureCharacterLayers(physics);
        auto& floor = host.CreateObject("Solid Surface");
        floor.SetTag("Arena");
        floor.SetLayer(Brawlmere::kArenaLayer);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
        // both fighters are placed. It spans x from -20 to 20.
        floor.transform().SetPosition({0.0f, -0.5f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({40.0f, 1.0f});
        auto& registry = Brawlmere::TemplateRegistry::Game();
        shooter = registry.Instantiate(host, "Character", {-2.0f, 0.0f}, 0.0f)
                      ->GetComponent<Brawlmere::Character>();
        registry.Instantiate(host, "Character", {2.0f, 0.0f}, 0.0f);
        shooter->backArm->GiveItem(registry.Find("Pulalker"));
        // A plain pointer through which Fill and BM_FireOneShot shoot, so the gun must stay alive
        // as long as the arena is used.
        gun = shooter->backArm->item.get();
        host.Frame(1.0 / 60.0);
    }

    // n shots of the gun, moved into open air above the arena, flying slowly apart.
    void Fill(int n) {
        // Shots only: the casings would pile up at the ejector.
        const Brawlmere::ManagerData::View data = Brawlmere::ManagerData::Of(host);
        // The setting is put back after the shots, so the timed shots of BM_FireOneShot run under
        // its usual value.
        const int32_t containers = data.weaponsContainers();
        data.weaponsContainers(0);
        for (int i = 0; i < n; ++i) gun->Action();
        data.weaponsContainers(containers);
        int i = 0;
        for (auto* p : host.FindObjectsOfType<Brawlmere::Projectile>()) {
            // Lays the shots out in rows of 40, half a unit apart. Shot 45 is column 5 of row 1: x
            // = 5 * 0.5 - 10 = -7.5 and y = 20 + 0.5 = 20.5. A thousand shots fill 25 rows, up to
            // y = 32.
            const float x = static_cast<float>(i % 40) * 0.5f - 10.0f;
            const float y = 20.0f + static_cast<float>(i / 40) * 0.5f;
            // Body and transform are moved together so that the two agree when the next frame
            // starts.
            p->rigidbody->SetPosition({x, y});
            p->transform().SetPosition({x, y});
            p->rigidbody->SetGravityScale(0.0f);
            // Speeds run from 0 to 0.06 by column and row, so neighbours in a row drift at
            // different rates while staying far from the floor.
            p->rigidbody->SetVelocity({0.01f * static_cast<float>(i % 7), 0.0f});
            ++i;
        }
        // Takes the first frame after the mass move here, outside the timed loops.
        host.Frame(1.0 / 60.0);
    }
};

void BM_FrameWith1000LiveProjectiles(benchmark::State& state) {
    Arena arena;
    arena.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.host.Frame(1.0 / 60.0);
    // Counted after the loop, so it reports the shots still alive at the end, not the number asked
    // for.
    state.counters["projectiles"] =
        static_cast<double>(arena.host.FindObjectsOfType<Brawlmere::Projectile>().size());
    state.counters["ignoredPairs"] = static_cast<double>(arena.physics.ignoredPairCount());
}

void BM_BareBox2DStepping1000Bullets(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2PolygonShape ground;
    // SetAsBox takes half sizes, so this is the same 40 by 1 floor as in Arena. The grid and
    // speeds below also repeat those of Fill, to keep the two benchmarks comparable.
    ground.SetAsBox(20.0f, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&ground, 0.0f);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.gravityScale = 0.0f;
        def.position.Set(static_cast<float>(i % 40) * 0.5f - 10.0f,
                         20.0f + static_cast<float>(i / 40) * 0.5f);
        def.linearVelocity.Set(0.01f * static_cast<float>(i % 7), 0.0f);
        {
            // The shape may live on the stack because CreateFixture makes its own copy.
            b2CircleShape shape;
            shape.m_radius = 0.05f;
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1.0f;
            fixture.filter.groupIndex = -1;  // siblings never touch
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    // 8 velocity and 3 position iterations a step.
    for (auto _ : state) world.Step(1.0f / 60.0f, 8, 3);
}

// One pistol shot: instantiate, ammunition, ignore pairs, the aim, the trace.
void BM_FireOneShot(benchmark::State& state) {
    Arena arena;
    arena.Fill(static_cast<int>(state.range(0)));
    std::vector<engine::GameObject*> fired;
    int shots = 0;
    for (auto _ : state) {
        // No frame runs between timed shots, so only Action itself is measured.
        arena.gun->Action();
        // Shots pile up as they are fired, so after every 200 the surplus is cleared with the
        // clock stopped. With an argument of 1000 the count thus climbs from about 1000 to 1200
        // and drops back. Clearing in batches also keeps the cost of pausing the timer rare.
        if (++shots % 200 == 0) {
            state.PauseTiming();
            const size_t keep = static_cast<size_t>(state.range(0));
            auto live = arena.host.FindObjectsOfType<Brawlmere::Projectile>();
            // Starts at keep, so that many shots stay alive; if fewer are left, nothing is
            // destroyed.
            for (size_t i = keep; i < live.size(); ++i) arena.host.Destroy(live[i]->gameObject());
            for (auto* casing : arena.host.FindObjectsOfType<Brawlmere::Janitor>())
                arena.host.Destroy(casing->gameObject());
            arena.host.Frame(1.0 / 60.0);
            state.ResumeTiming();
        }
    }
}

}  // namespace

// The argument is the number of shots already alive; 0 gives the cost of the same arena without
// them, to subtract from the 1000 case.
BENCHMARK(BM_FrameWith1000LiveProjectiles)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStepping1000Bullets)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FireOneShot)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
