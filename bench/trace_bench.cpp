// What a trace call costs at a call site: with no trace open (every run but a checked one) and
// with one open, writing to /dev/null so only the formatting and the system call are measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/host.hpp"
#include "game/trace/trace.hpp"

namespace {

using Brawlmere::FighterSide;
using Brawlmere::Trace;

void LimbDamagedCalls(benchmark::State& state, Trace* trace) {
    const std::string limb = "Front Forearm";
    float health = 100.0f;
    for (auto _ : state) {
        if (trace) trace->LimbDamaged(FighterSide::Right, limb, 1.5f, health);
        health -= 0.001f;
        benchmark::DoNotOptimize(health);
    }
}

// The same loop without the call, for what the call itself adds.
void NoCall(benchmark::State& state) {
    float health = 100.0f;
    for (auto _ : state) {
        health -= 0.001f;
        benchmark::DoNotOptimize(health);
    }
}

void CharacterBuiltCalls(benchmark::State& state, Trace* trace) {
    const std::string name = "Computer";
    for (auto _ : state) {
        if (trace)
            trace->CharacterBuilt({.character = FighterSide::Right,
                                   .name = name,
                                   .pose = 3,
                                   .skin = 11,
                                   .material = 2,
                                   .gemLimb = "Chest",
                                   .backItem = "Pistol",
                                   .holsterItem = "Sword"});
        benchmark::ClobberMemory();
    }
}

template <void (*Calls)(benchmark::State&, Trace*)>
void Closed(benchmark::State& state) {
    engine::Host host;
    Calls(state, Trace::Of(host));
}

template <void (*Calls)(benchmark::State&, Trace*)>
void Open(benchmark::State& state) {
    engine::Host host;
    std::string error;
    auto trace = Trace::Open(host, "/dev/null", &error);
    if (!trace) {
        state.SkipWithError(error.c_str());
        return;
    }
    Calls(state, trace.get());
}

BENCHMARK(NoCall)->Name("LimbDamaged/Baseline");
BENCHMARK(Closed<LimbDamagedCalls>)->Name("LimbDamaged/NoTrace");
BENCHMARK(Open<LimbDamagedCalls>)->Name("LimbDamaged/TraceOpen");
BENCHMARK(Closed<CharacterBuiltCalls>)->Name("CharacterBuilt/NoTrace");
BENCHMARK(Open<CharacterBuiltCalls>)->Name("CharacterBuilt/TraceOpen");

}  // namespace
