#pragma once
// The cloud save's three operations against a backend, run whole on the cloud's worker thread
// (or by a tool, which has no frames to keep): check what saves the cloud holds, save the record
// without ever replacing a copy this machine has not seen, load one save and decode it.
//
// A cloud folder holds the save "save_game", its metadata "save_game.meta", dated backups of the
// copies a save replaced ("save_game.backup-20270104-172000") and whatever conflict copies a
// syncing tool made of the save ("save_game.sync-conflict-…", "save_game (conflicted copy …)").
// Nothing here ever deletes a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/cloud_storage.hpp"
#include "game/state/cloud_save_metadata.hpp"
#include "game/state/save_data.hpp"

namespace Brawlmere {

inline constexpr std::string_view kBackupInfix = ".backup-";

// One save the cloud holds, as the picker shows it.
struct CloudSaveCandidate {
    std::string name;
    std::string version;
    bool isMain = false;    // the save itself, not a backup or a conflict copy
    bool isBackup = false;  // one of our dated backups
    bool readable = false;  // the bytes decode as a record
    std::string problem;    // why not, when not readable
    int souls = 0;
    int unlocks = 0;
    std::optional<CloudSaveMetadata> metadata;  // when its metadata file belongs to these bytes
    double playTime() const { return metadata ? metadata->playTimeSeconds : -1.0; }
};

struct CloudCheck {
    engine::CloudStatus status = engine::CloudStatus::failed;
    std::string error;
    std::vector<CloudSaveCandidate> saves;  // the save first, then the others by name
    // The save itself, if the cloud holds it.
    const CloudSaveCandidate* main() const;
};

CloudCheck CheckCloud(engine::CloudBackend& cloud, std::string_view fileName);

struct CloudSaveRequest {
    std::vector<uint8_t> bytes;  // the record's byte form
    double playTimeSeconds = 0;
    int revision = 0;         // the revision this machine last saved or loaded
    std::string seenVersion;  // the save's version this machine last saved or loaded
    std::string machine;
    std::string savedAt;        // UTC, ISO 8601
    std::string backupStamp;    // "20270104-172000", names the backup of a replaced copy
    bool replaceNewer = false;  // the player chose to replace a copy this machine has not seen
};

struct CloudSaveResult {
    engine::CloudStatus status = engine::CloudStatus::failed;
    std::string error;
    std::string version;  // the save's version now
    int revision = 0;
    // On a conflict: the copy the cloud holds, which the player is asked about.
    std::optional<CloudSaveCandidate> cloudCopy;
    std::string backupName;  // the replaced copy was kept under this name
};

CloudSaveResult SaveToCloud(engine::CloudBackend& cloud, std::string_view fileName,
                            const CloudSaveRequest& request);

struct CloudLoadResult {
    engine::CloudStatus status = engine::CloudStatus::failed;
    std::string error;
    std::optional<SaveData> record;  // set when the status is ok
    std::vector<uint8_t> bytes;      // the record's bytes as read
    CloudSaveCandidate from;
};

// Loads `name`, or with no name the best copy of the save: of the save and the conflict copies a
// syncing tool made, the one with the most play time (the save itself on a tie).
CloudLoadResult LoadFromCloud(engine::CloudBackend& cloud, std::string_view fileName,
                              std::string_view name = {});

}  // namespace Brawlmere
