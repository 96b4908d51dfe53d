// The host's own bookkeeping at a fighter's scale: world positions deep in a hierarchy, destroying
// a ragdoll while thousands of routines run elsewhere, and thousands of delayed destructions
// falling due in one frame. The same source builds against older trees of the host, so a run of
// each can be set side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/host.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// ---- world positions
// ------------------------------------------------------------------------------

struct Chain {
    engine::Host host;
    engine::Transform* root = nullptr;
    engine::Transform* leaf = nullptr;
    explicit Chain(int depth) {
        root = &host.CreateObject("root").transform();
        leaf = root;
        for (int i = 0; i < depth; ++i) {
            engine::Transform& t = host.CreateObject("part", leaf).transform();
            t.SetLocalPosition({0.3f, 0.1f});
            t.SetLocalRotation(7.0f);
            t.SetLocalScale({1.0f, -1.0f});
            leaf = &t;
        }
    }
};

// Read again and again with nothing moving (a renderer, a collider, a camera target).
void BM_PositionAtDepth(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(chain.leaf->position());
}
// The root moved before every read (a fighter walking).
void BM_PositionAtDepthAfterRootMoved(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        chain.root->SetLocalPosition({x += 0.001f, 0.0f});
        benchmark::DoNotOptimize(chain.leaf->position());
    }
}

// ---- destroying a ragdoll with routines alive elsewhere
// ---------------------------------------------

struct Waits : engine::Component {
    static engine::Routine Forever() { co_await engine::WaitForSeconds{1.0e6f}; }
    void Start() override { StartCoroutine(Forever()); }
};
struct Part : engine::Component {};

struct Arena {
    engine::Host host;
    explicit Arena(int routines) {
        for (int i = 0; i < routines; ++i) host.CreateObject("waiting").AddComponent<Waits>();
        host.Frame(0.016);  // Start: every routine is waiting now
    }
    engine::GameObject& Ragdoll() {
        engine::GameObject& root = host.CreateObject("Fighter");
        std::vector<engine::Transform*> parts{&root.transform()};
        for (int i = 0; i < 14; ++i) {
            engine::GameObject& part = host.CreateObject("part", parts[static_cast<size_t>(i / 3)]);
            part.AddComponent<Part>();
            part.AddComponent<Part>();
            parts.push_back(&part.transform());
        }
        return root;
    }
};

// Destroy, then the end of the frame that frees it; a frame with nothing destroyed is the floor.
void BM_DestroyRagdoll(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::GameObject& ragdoll = arena.Ragdoll();
        const auto t = Clock::now();
        arena.host.Destroy(ragdoll);
        arena.host.Frame(0.0);
        state.SetIterationTime(Seconds(t));
    }
    state.counters["routines"] = static_cast<double>(arena.host.runningRoutines());
}
void BM_FrameWithRoutines(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto t = Clock::now();
        arena.host.Frame(0.0);
        state.SetIterationTime(Seconds(t));
    }
}

// ---- delayed destructions falling due together
// ------------------------------------------------------

void BM_DelayedDestroysFallingDue(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Host host;
        for (int i = 0; i < count; ++i)
            host.Destroy(host.CreateObject("debris"),
                         0.1f + 0.0002f * static_cast<float>((i * 7919) % 997));
        const auto t = Clock::now();
        host.Frame(2.0);  // 1/3 s of game time (the longest frame): past every due time
        state.SetIterationTime(Seconds(t));
        state.counters["left"] = static_cast<double>(host.objectCount());
    }
}

}  // namespace

BENCHMARK(BM_PositionAtDepth)->Arg(6)->Arg(12)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PositionAtDepthAfterRootMoved)->Arg(6)->Arg(12)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DestroyRagdoll)->Arg(0)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRoutines)->Arg(0)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DelayedDestroysFallingDue)
    ->Arg(16000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
