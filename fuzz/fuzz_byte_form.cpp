// Feeds arbitrary bytes to the save-data byte-form reader. A stream it accepts must come back
// unchanged through the writer, and the writer's output must be stable; a stream it refuses
// must say why and must leave the current record alone.
//
// Given a corpus folder, the first run seeds it with valid streams so the fuzzer starts from
// inside the format instead of having to find the 144 member names by itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>
#include <vector>

#include "corpus_seeding.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_data_byte_form.hpp"

namespace {

using Brawlmere::SaveData;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void WriteSeed(const std::filesystem::path& file, const SaveData& data) {
    if (std::filesystem::exists(file)) return;
    const std::vector<uint8_t> bytes = Brawlmere::WriteSaveDataBytes(data);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void SeedCorpus(const std::filesystem::path& folder) {
    SaveData fresh{engine::PreferenceStore()};
    WriteSeed(folder / "seed-fresh-install", fresh);

    SaveData played = fresh;
    played.souls = 1234;
    played.gameplaySpeed = 0.5f;
    played.unlockedAxe = played.unlockedSpace = true;
    played.lastMusicTrackName = "Полночный побег";
    played.chosenLanguage = "Russian";
    WriteSeed(folder / "seed-russian", played);

    played.lastMusicTrackName.reset();
    played.chosenLanguage.reset();
    WriteSeed(folder / "seed-null-strings", played);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzz::InitializeWithSeeds(argc, argv, SeedCorpus);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const Brawlmere::SaveDataReadResult read = Brawlmere::ReadSaveDataBytes(input);
    if (read.record) {
        const std::vector<uint8_t> written = Brawlmere::WriteSaveDataBytes(*read.record);
        const Brawlmere::SaveDataReadResult again = Brawlmere::ReadSaveDataBytes(written);
        Check(again.record.has_value(), "the reader refused the writer's output");
        Check(*again.record == *read.record, "a record changed through the byte form");
        Check(Brawlmere::WriteSaveDataBytes(*again.record) == written, "the writer is not stable");
    } else {
        Check(!read.error.empty(), "a refused stream without a reason");
    }

    SaveData current = SaveData::Zeroed();
    current.souls = 424242;
    Brawlmere::SaveDataBundle::FromByteArray(current, input);
    Check(read.record ? current == *read.record : current.souls == 424242,
          "FromByteArray disagrees with the reader");
    return 0;
}
