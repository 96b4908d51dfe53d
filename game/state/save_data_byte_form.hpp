#pragma once
// The save-data record as an [MS-NRBF] stream: one object of class "Brawlmere.SaveData" with
// the record's fields as members, the form the cloud save stores.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/save_data.hpp"

namespace Brawlmere {

inline constexpr std::string_view kSaveDataClassName = "Brawlmere.SaveData";
inline constexpr std::string_view kSaveDataLibraryName =
    "Brawlmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Ours is about 3 KB; anything far larger is not a save.
inline constexpr size_t kMaxSaveDataBytes = 1 << 20;

struct SaveDataReadResult {
    std::optional<SaveData> record;
    std::string error;  // why there is no record
};

std::vector<uint8_t> WriteSaveDataBytes(const SaveData& data);

// Members are applied by name to a zero record after OnDeserializingMethod, so a member the
// stream lacks keeps that starting value and the member order does not matter. Members the
// record does not have are stepped over.
SaveDataReadResult ReadSaveDataBytes(std::span<const uint8_t> bytes);

}  // namespace Brawlmere
