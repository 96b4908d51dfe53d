// Steps the same bodies through the physics layer and through bare Box2D, and prints how much
// the layer costs on top: transform sync before and after Box2D's step, contact bookkeeping and
// delivering every stay to the components.
//
// Two scenes, both settled for two seconds first and kept awake so that every measured step does
// the same work: a pile of boxes and balls in a bin, and a row of ragdolls (parented parts,
// hinge joints with limits, the parts never colliding) lying on the ground. Bare Box2D keeps
// a ragdoll's parts apart with a negative collision group, the layer with one ignore group.
//
// Then the fighter's scale: 100 ragdolls of 15 parts (14 bodies, 13 hinges) asleep and awake,
// against bare Box2D's own step; 1,000 projectiles that ignore their owner and each other (the
// step after they are made, a later step, destroying them); AddForce with 13 and 1,300 joints in
// the world. The same source builds against older trees of the host, which have no ignore groups
// and keep one ignored pair per two colliders instead, so a run of each can be set side by side.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/host.hpp"
#if __has_include("engine/geometry/polygon_triangulator.hpp")
#define BENCH_IGNORE_GROUPS 1  // this tree has Collider2D ignore groups
#else
#define BENCH_IGNORE_GROUPS 0
#endif
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace {

constexpr float kStep = 1.0f / 50.0f;
constexpr int kSettleSteps = 100;

// ---- what both worlds are made of ---------------------------------------------------------------

struct Part {
    std::string name;
    int parent;          // index of the parent part, -1 for the ragdoll's root
    b2Vec2 local;        // position relative to the parent part
    b2Vec2 box;          // full size; zero for a ball
    float radius;        // for a ball
    b2Vec2 hinge;        // the joint's anchor, in this part's space
    float lower, upper;  // joint limits, degrees
};

const std::vector<Part>& RagdollParts() {
    static const std::vector<Part> parts = {
        {"Torso", -1, {0, 0}, {0.4f, 0.8f}, 0, {0, 0}, 0, 0},
        {"Head", 0, {0, 0.6f}, {0, 0}, 0.2f, {0, -0.2f}, -40, 40},
        {"UpperArmL", 0, {-0.3f, 0.2f}, {0.15f, 0.4f}, 0, {0, 0.2f}, -150, 60},
        {"LowerArmL", 2, {0, -0.4f}, {0.12f, 0.4f}, 0, {0, 0.2f}, -10, 140},
        {"UpperArmR", 0, {0.3f, 0.2f}, {0.15f, 0.4f}, 0, {0, 0.2f}, -60, 150},
        {"LowerArmR", 4, {0, -0.4f}, {0.12f, 0.4f}, 0, {0, 0.2f}, -140, 10},
        {"UpperLegL", 0, {-0.12f, -0.65f}, {0.18f, 0.5f}, 0, {0, 0.25f}, -90, 30},
        {"LowerLegL", 6, {0, -0.5f}, {0.15f, 0.5f}, 0, {0, 0.25f}, -5, 130},
        {"UpperLegR", 0, {0.12f, -0.65f}, {0.18f, 0.5f}, 0, {0, 0.25f}, -30, 90},
        {"LowerLegR", 8, {0, -0.5f}, {0.15f, 0.5f}, 0, {0, 0.25f}, -130, 5},
    };
    return parts;
}

struct Wall {
    b2Vec2 center, size;
};
const std::vector<Wall> kBin = {
    {{0, -0.5f}, {40, 1}}, {{-20.5f, 10}, {1, 22}}, {{20.5f, 10}, {1, 22}}};

// Piles: rows of alternating boxes and balls dropped into the bin.
struct Piece {
    b2Vec2 at;
    bool ball;
};
std::vector<Piece> PileOf(int count) {
    std::vector<Piece> out;
    for (int i = 0; i < count; ++i) {
        const int column = i % 30, row = i / 30;
        out.push_back(
            {{-14.5f + column * 1.0f + (row % 2) * 0.3f, 1.0f + row * 1.1f}, (i % 3) == 0});
    }
    return out;
}

b2PolygonShape Box(b2Vec2 size) {
    const b2Vec2 h = 0.5f * size;
    const b2Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    b2PolygonShape shape;
    shape.Set(corners, 4);  // Box2D orders the hull itself, as the layer's box does
    return shape;
}

// ---- bare Box2D ---------------------------------------------------------------------------------

struct BareWorld {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    std::vector<b2Body*> bodies;  // the dynamic ones, in the order made
    bool allowSleep = false;

    b2Body* Dynamic(b2Vec2 at, float angle, const b2Shape& shape, int16 group) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.angle = angle;
        def.allowSleep = allowSleep;
        def.angularDamping = 0.05f;  // the layer's default angular drag
        b2Body* body = world->CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        fixture.filter.groupIndex = group;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
        return body;
    }
    void Walls(const std::vector<Wall>& walls = kBin) {
        for (const Wall& w : walls) {
            b2BodyDef def;
            def.position = w.center;
            const b2PolygonShape shape = Box(w.size);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = 0.4f;
            world->CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    void Step() { world->Step(kStep, 8, 3); }
};

void BuildBarePile(BareWorld& w, int count) {
    for (const Piece& p : PileOf(count)) {
        b2CircleShape ball;
        ball.m_radius = 0.4f;
        const b2PolygonShape box = Box({0.8f, 0.8f});
        w.Dynamic(p.at, 0.0f, p.ball ? static_cast<const b2Shape&>(ball) : box, 0);
    }
    w.Walls();
}

// ---- the physics layer --------------------------------------------------------------------------

struct LayerWorld {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());

    std::vector<engine::Rigidbody2D*> bodies;  // in the order made
    bool allowSleep = false;

    LayerWorld() { host.time.fixedDeltaTime = kStep; }

    engine::Rigidbody2D& Body(engine::GameObject& o) {
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.SetUseAutoMass(true);
        if (!allowSleep) rb.SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
        bodies.push_back(&rb);
        return rb;
    }
    engine::Collider2D& Shape(engine::GameObject& o, b2Vec2 box, float radius) {
        if (radius > 0) {
            auto& c = o.AddComponent<engine::CircleCollider2D>();
            c.SetRadius(radius);
            return c;
        }
        auto& c = o.AddComponent<engine::BoxCollider2D>();
        c.SetSize({box.x, box.y});
        return c;
    }
    void Walls(const std::vector<Wall>& walls = kBin) {
        for (const Wall& w : walls) {
            auto& o = host.CreateObject("Wall");
            o.transform().SetPosition({w.center.x, w.center.y});
            Shape(o, w.size, 0);
        }
    }
    void Step() { physics.FixedStep(host, kStep); }
};

void BuildLayerPile(LayerWorld& w, int count) {
    for (const Piece& p : PileOf(count)) {
        auto& o = w.host.CreateObject("Piece");
        o.transform().SetPosition({p.at.x, p.at.y});
        w.Body(o);
        w.Shape(o, {0.8f, 0.8f}, p.ball ? 0.4f : 0.0f);
    }
    w.Walls();
}

b2Vec2 RagdollOrigin(int i) {
    return {-18.0f + 1.6f * static_cast<float>(i), 2.0f};
}

// ---- fighters: 15 parts (a root without a body and 14 with), 13 hinges -------------------------

const std::vector<Part>& FighterParts() {
    static const std::vector<Part> parts = {
        {"Torso", -1, {0, 0}, {0.4f, 0.8f}, 0, {0, 0}, 0, 0},
        {"Head", 0, {0, 0.6f}, {0, 0}, 0.2f, {0, -0.2f}, -40, 40},
        {"UpperArmL", 0, {-0.3f, 0.2f}, {0.15f, 0.4f}, 0, {0, 0.2f}, -150, 60},
        {"LowerArmL", 2, {0, -0.4f}, {0.12f, 0.4f}, 0, {0, 0.2f}, -10, 140},
        {"HandL", 3, {0, -0.28f}, {0, 0}, 0.08f, {0, 0.08f}, -30, 30},
        {"UpperArmR", 0, {0.3f, 0.2f}, {0.15f, 0.4f}, 0, {0, 0.2f}, -60, 150},
        {"LowerArmR", 5, {0, -0.4f}, {0.12f, 0.4f}, 0, {0, 0.2f}, -140, 10},
        {"HandR", 6, {0, -0.28f}, {0, 0}, 0.08f, {0, 0.08f}, -30, 30},
        {"UpperLegL", 0, {-0.12f, -0.65f}, {0.18f, 0.5f}, 0, {0, 0.25f}, -90, 30},
        {"LowerLegL", 8, {0, -0.5f}, {0.15f, 0.5f}, 0, {0, 0.25f}, -5, 130},
        {"FootL", 9, {0.05f, -0.3f}, {0.25f, 0.1f}, 0, {-0.05f, 0.05f}, -20, 20},
        {"UpperLegR", 0, {0.12f, -0.65f}, {0.18f, 0.5f}, 0, {0, 0.25f}, -30, 90},
        {"LowerLegR", 11, {0, -0.5f}, {0.15f, 0.5f}, 0, {0, 0.25f}, -130, 5},
        {"FootR", 12, {0.05f, -0.3f}, {0.25f, 0.1f}, 0, {-0.05f, 0.05f}, -20, 20},
    };
    return parts;
}

// A floor wide enough for a hundred of them standing 1.6 m apart.
const std::vector<Wall> kArena = {{{0, -0.5f}, {200, 1}}};

b2Vec2 FighterOrigin(int i) {
    return {-80.0f + 1.6f * static_cast<float>(i), 2.0f};
}

// Bodies chained by hinges, a row of them on their ground.
struct Skeleton {
    const std::vector<Part>& parts;
    b2Vec2 (*origin)(int);
    const std::vector<Wall>& walls;
};
const Skeleton kRagdoll{RagdollParts(), RagdollOrigin, kBin};
const Skeleton kFighter{FighterParts(), FighterOrigin, kArena};

void BuildBare(BareWorld& w, int count, const Skeleton& skeleton) {
    const auto& parts = skeleton.parts;
    for (int r = 0; r < count; ++r) {
        std::vector<b2Body*> bodies;
        std::vector<b2Vec2> worldAt;
        for (const Part& p : parts) {
            const b2Vec2 at =
                (p.parent < 0 ? skeleton.origin(r) : worldAt[static_cast<size_t>(p.parent)]) +
                p.local;
            worldAt.push_back(at);
            const auto group = static_cast<int16>(-(r + 1));
            if (p.radius > 0) {
                b2CircleShape ball;
                ball.m_radius = p.radius;
                bodies.push_back(w.Dynamic(at, 0.0f, ball, group));
            } else {
                bodies.push_back(w.Dynamic(at, 0.0f, Box(p.box), group));
            }
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            if (p.parent < 0) continue;
            b2RevoluteJointDef def;
            def.Initialize(bodies[static_cast<size_t>(p.parent)], bodies[i], worldAt[i] + p.hinge);
            def.enableLimit = true;
            def.lowerAngle = p.lower * (b2_pi / 180.0f);
            def.upperAngle = p.upper * (b2_pi / 180.0f);
            w.world->CreateJoint(&def);
        }
    }
    w.Walls(skeleton.walls);
}
void BuildBareRagdolls(BareWorld& w, int count) {
    BuildBare(w, count, kRagdoll);
}
void BuildBareFighters(BareWorld& w, int count) {
    BuildBare(w, count, kFighter);
}

// The parts never collide with each other: one ignore group per skeleton where the host has
// them, else every pair of its colliders ignored (as bare Box2D's negative group does).
uint32_t NewGroup([[maybe_unused]] LayerWorld& w) {
#if BENCH_IGNORE_GROUPS
    return w.physics.CreateIgnoreGroup();
#else
    return 0;
#endif
}

void IgnoreEachOther([[maybe_unused]] LayerWorld& w,
                     const std::vector<engine::Collider2D*>& colliders,
                     [[maybe_unused]] uint32_t group) {
#if BENCH_IGNORE_GROUPS
    for (engine::Collider2D* c : colliders) c->AddIgnoreGroup(group);
#else
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            w.physics.IgnoreCollision(*colliders[i], *colliders[j]);
#endif
}

struct Fighter {
    engine::GameObject* root = nullptr;
    std::vector<engine::Collider2D*> colliders;
    uint32_t group = 0;
};

// The root object holds no body; each part is a child of its parent part.
std::vector<Fighter> BuildLayer(LayerWorld& w, int count, const Skeleton& skeleton) {
    const auto& parts = skeleton.parts;
    std::vector<Fighter> fighters;
    for (int r = 0; r < count; ++r) {
        Fighter f;
        f.root = &w.host.CreateObject("Fighter");
        f.root->transform().SetPosition({skeleton.origin(r).x, skeleton.origin(r).y});
        std::vector<engine::GameObject*> objects;
        std::vector<engine::Rigidbody2D*> bodies;
        for (const Part& p : parts) {
            engine::Transform* parent = p.parent < 0
                                            ? &f.root->transform()
                                            : &objects[static_cast<size_t>(p.parent)]->transform();
            auto& o = w.host.CreateObject(p.name, parent);
            o.transform().SetLocalPosition({p.local.x, p.local.y});
            objects.push_back(&o);
            bodies.push_back(&w.Body(o));
            f.colliders.push_back(&w.Shape(o, p.box, p.radius));
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            if (p.parent < 0) continue;
            auto& hinge = objects[i]->AddComponent<engine::HingeJoint2D>();
            hinge.SetConnectedBody(bodies[static_cast<size_t>(p.parent)]);
            hinge.SetAnchor({p.hinge.x, p.hinge.y});
            hinge.SetLimits({p.lower, p.upper});
            hinge.SetUseLimits(true);
        }
        f.group = NewGroup(w);
        IgnoreEachOther(w, f.colliders, f.group);
        fighters.push_back(std::move(f));
    }
    w.Walls(skeleton.walls);
    return fighters;
}
void BuildLayerRagdolls(LayerWorld& w, int count) {
    BuildLayer(w, count, kRagdoll);
}
std::vector<Fighter> BuildLayerFighters(LayerWorld& w, int count) {
    return BuildLayer(w, count, kFighter);
}

// Asleep: they fall, settle and sleep before the measured steps. Awake: never allowed to sleep.
constexpr int kSleepSettleSteps = 1000;  // they are all asleep after about 900

template <typename World>
int AwakeBodies(World& w);
template <>
int AwakeBodies(BareWorld& w) {
    int n = 0;
    for (b2Body* b : w.bodies) n += b->IsAwake();
    return n;
}
template <>
int AwakeBodies(LayerWorld& w) {
    int n = 0;
    for (engine::Rigidbody2D* b : w.bodies) n += b->IsAwake();
    return n;
}

template <typename World, typename Build>
void RunFighters(benchmark::State& state, Build build) {
    World world;
    world.allowSleep = state.range(1) != 0;
    build(world, static_cast<int>(state.range(0)));
    const int settle = world.allowSleep ? kSleepSettleSteps : kSettleSteps;
    for (int i = 0; i < settle; ++i) world.Step();
    for (auto _ : state) world.Step();
    state.counters["awake_bodies"] = AwakeBodies(world);
}

void BM_FightersBareBox2D(benchmark::State& state) {
    RunFighters<BareWorld>(state, BuildBareFighters);
}
void BM_FightersLayer(benchmark::State& state) {
    RunFighters<LayerWorld>(state, [](LayerWorld& w, int n) { BuildLayerFighters(w, n); });
}

// ---- projectiles
// ----------------------------------------------------------------------------------

// One fighter and 1,000 bullets about it that ignore it and each other: a grid 40 x 25, 0.4 m
// apart, all flying right. No gravity, so every step sees the same flight.
struct Volley {
    LayerWorld w;
    Fighter owner;
    std::vector<engine::GameObject*> shots;

    Volley() {
        w.physics.gravity = {0.0f, 0.0f};
        owner = BuildLayerFighters(w, 1).front();
        for (int i = 0; i < 10; ++i) w.Step();
    }
    void Fire(int count) {
        std::vector<engine::Collider2D*> made;
        for (int i = 0; i < count; ++i) {
            auto& o = w.host.CreateObject("Bullet");
            o.transform().SetPosition(
                {FighterOrigin(0).x - 4.0f + 0.4f * static_cast<float>(i % 40),
                 0.5f + 0.4f * static_cast<float>(i / 40)});
            auto& rb = o.AddComponent<engine::Rigidbody2D>();
            rb.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
            rb.SetGravityScale(0.0f);
            rb.SetVelocity({8.0f, 0.0f});
            auto& ball = o.AddComponent<engine::CircleCollider2D>();
            ball.SetRadius(0.05f);
#if BENCH_IGNORE_GROUPS
            ball.AddIgnoreGroup(owner.group);  // the owner's group: it and its other bullets
#else
            for (engine::Collider2D* part : owner.colliders) w.physics.IgnoreCollision(ball, *part);
            for (engine::Collider2D* other : made) w.physics.IgnoreCollision(ball, *other);
#endif
            made.push_back(&ball);
            shots.push_back(&o);
        }
    }
};

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Made and ignoring (the step needs them in the world, so the first step comes with them).
void BM_ProjectilesFire(benchmark::State& state) {
    for (auto _ : state) {
        Volley v;
        const auto t = Clock::now();
        v.Fire(static_cast<int>(state.range(0)));
        state.SetIterationTime(Seconds(t));
        state.counters["ignored_pairs"] = static_cast<double>(v.w.physics.ignoredPairCount());
    }
}
void BM_ProjectilesNextStep(benchmark::State& state) {
    for (auto _ : state) {
        Volley v;
        v.Fire(static_cast<int>(state.range(0)));
        const auto t = Clock::now();
        v.w.Step();
        state.SetIterationTime(Seconds(t));
    }
}
void BM_ProjectilesStep(benchmark::State& state) {
    Volley v;
    v.Fire(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) v.w.Step();
    for (auto _ : state) {
        const auto t = Clock::now();
        v.w.Step();
        state.SetIterationTime(Seconds(t));
    }
}
// Destroy on every bullet, then the end of the frame that frees them.
void BM_ProjectilesDestroy(benchmark::State& state) {
    for (auto _ : state) {
        Volley v;
        v.Fire(static_cast<int>(state.range(0)));
        v.w.Step();
        const auto t = Clock::now();
        for (engine::GameObject* o : v.shots) v.w.host.Destroy(*o);
        v.w.host.Frame(0.0);
        state.SetIterationTime(Seconds(t));
    }
}

// ---- forces with many joints in the world ------------------------------------------------------

void BM_AddForce(benchmark::State& state) {
    LayerWorld w;
    BuildLayerFighters(w, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) w.Step();
    engine::Rigidbody2D* torso = w.bodies.front();
    for (auto _ : state) torso->AddForce({0.001f, 0.0f});
    state.counters["joints"] = static_cast<double>(13 * state.range(0));
}

// ---- benchmarks ---------------------------------------------------------------------------------

template <typename World, typename Build>
void Run(benchmark::State& state, Build build) {
    World world;
    build(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations());
}

void BM_PileBareBox2D(benchmark::State& state) {
    Run<BareWorld>(state, BuildBarePile);
}
void BM_PileLayer(benchmark::State& state) {
    Run<LayerWorld>(state, BuildLayerPile);
}
void BM_RagdollsBareBox2D(benchmark::State& state) {
    Run<BareWorld>(state, BuildBareRagdolls);
}
void BM_RagdollsLayer(benchmark::State& state) {
    Run<LayerWorld>(state, BuildLayerRagdolls);
}

BENCHMARK(BM_PileBareBox2D)->Arg(300)->Arg(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PileLayer)->Arg(300)->Arg(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsBareBox2D)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsLayer)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
// {fighters, asleep}
BENCHMARK(BM_FightersBareBox2D)->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightersLayer)->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectilesFire)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectilesNextStep)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectilesStep)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectilesDestroy)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddForce)->Arg(1)->Arg(100)->Unit(benchmark::kNanosecond);

// Remembers each run's time per step so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; otherwise its one run does.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians.contains(name)) {
                seconds[name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> seconds;
    std::set<std::string> medians;
};

// How far the two worlds' bodies are apart after settling: they should be the same bodies.
template <typename BuildBare, typename BuildLayer>
float Divergence(BuildBare buildBare, BuildLayer buildLayer, int count) {
    BareWorld bare;
    LayerWorld layer;
    buildBare(bare, count);
    buildLayer(layer, count);
    for (int i = 0; i < kSettleSteps; ++i) {
        bare.Step();
        layer.Step();
    }
    float worst = 0.0f;
    for (size_t i = 0; i < bare.bodies.size() && i < layer.bodies.size(); ++i) {
        const engine::Vec2 p = layer.bodies[i]->position();
        worst = std::max(worst, (bare.bodies[i]->GetPosition() - b2Vec2(p.x, p.y)).Length());
    }
    return worst;
}

void PrintRatio(const RatioReporter& r, const std::string& scene, const std::string& size) {
    const auto bare = r.seconds.find("BM_" + scene + "BareBox2D/" + size);
    const auto layer = r.seconds.find("BM_" + scene + "Layer/" + size);
    if (bare == r.seconds.end() || layer == r.seconds.end() || bare->second <= 0.0) return;
    std::printf("%-9s %5s: layer %9.1f us, bare Box2D %9.1f us per step, ratio %.2f\n",
                scene.c_str(), size.c_str(), layer->second, bare->second,
                layer->second / bare->second);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nphysics layer / bare Box2D, same bodies, one fixed step:\n");
    for (const char* size : {"300", "900"}) PrintRatio(reporter, "Pile", size);
    for (const char* size : {"8", "24"}) PrintRatio(reporter, "Ragdolls", size);
    PrintRatio(reporter, "Fighters", "100/1");
    PrintRatio(reporter, "Fighters", "100/0");
    std::printf(
        "largest body distance between the two worlds after settling: pile %.6f m, "
        "ragdolls %.6f m\n",
        Divergence(BuildBarePile, BuildLayerPile, 300),
        Divergence(BuildBareRagdolls, BuildLayerRagdolls, 8));
    benchmark::Shutdown();
    return 0;
}
