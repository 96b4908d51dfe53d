// The house-ad network's cost to a frame: its frame start with nothing due (most frames), and a
// frame start that hands the thread an event to raise (the handshake with its thread).
#include <benchmark/benchmark.h>

#include "engine/services/house_ad_service.hpp"

namespace {

const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

struct Silent : engine::AdListener {
    void OnAdEvent(const engine::AdEvent&) override {}
};

void BM_FrameStartNothingDue(benchmark::State& state) {
    Silent listener;
    engine::HouseAdService service(1);
    service.Initialize({.appKey = kKey}, &listener, nullptr);
    double now = 0.0;
    for (auto _ : state) service.Advance(now += 1.0 / 60.0);
}
BENCHMARK(BM_FrameStartNothingDue);

void BM_FrameStartRaisingAnEvent(benchmark::State& state) {
    Silent listener;
    engine::HouseAdService service(1);
    // Started for banners only: an interstitial load fails at once, an event each frame.
    service.Initialize({.appKey = kKey, .types = engine::ad_type::kBanner}, &listener, nullptr);
    double now = 0.0;
    for (auto _ : state) {
        service.Load(engine::ad_type::kInterstitial);
        service.Advance(now += 1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameStartRaisingAnEvent);

}  // namespace
