#pragma once
// The small file beside a cloud save ("save_game.meta"): what the picker shows of a save and what
// a save compares before it replaces another copy. The save's own bytes stay the record's byte
// form alone; this file names the bytes it describes by their digest, so a metadata file left
// over from another save is recognised and not believed.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Brawlmere {

struct CloudSaveMetadata {
    int revision = 0;            // one more than the revision the save replaced
    double playTimeSeconds = 0;  // seconds of fights on the machine that saved
    std::string savedAt;         // UTC, "2027-01-04T17:20:00Z"
    std::string machine;         // the host name of the machine that saved
    std::string saveDigest;      // FolderCloud::VersionOf the save's bytes
};

inline constexpr std::string_view kCloudMetadataSuffix = ".meta";
inline constexpr std::size_t kMaxCloudMetadataBytes = 16 * 1024;

std::string CloudMetadataToJson(const CloudSaveMetadata& metadata);
// Nothing (and *why) when the text is not a metadata document; unknown members are skipped.
std::optional<CloudSaveMetadata> CloudMetadataFromJson(std::string_view json, std::string* why);

}  // namespace Brawlmere
