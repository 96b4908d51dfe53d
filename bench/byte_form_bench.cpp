// The save record's byte form (about 3 KB): writing it and reading it back, a fresh install's
// record as the cloud save stores it.
#include <benchmark/benchmark.h>

#include "engine/platform/preference_store.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_byte_form.hpp"

namespace {

Brawlmere::SaveData FreshRecord() {
    return Brawlmere::SaveData{engine::PreferenceStore()};
}

void BM_WriteSaveDataBytes(benchmark::State& state) {
    const Brawlmere::SaveData record = FreshRecord();
    for (auto _ : state) benchmark::DoNotOptimize(Brawlmere::WriteSaveDataBytes(record));
    state.SetLabel(std::to_string(Brawlmere::WriteSaveDataBytes(record).size()) + " bytes");
}
BENCHMARK(BM_WriteSaveDataBytes)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveDataBytes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Brawlmere::WriteSaveDataBytes(FreshRecord());
    for (auto _ : state) {
        auto read = Brawlmere::ReadSaveDataBytes(bytes);
        if (!read.record) state.SkipWithError("the bytes did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadSaveDataBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
