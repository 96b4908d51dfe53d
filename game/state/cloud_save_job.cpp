/*
 * Checks, saves and loads the game's save through a cloud backend that stores named files with
 * versions. All three paths read through ReadSaveCopy, which turns a file and its metadata into a
 * candidate the player can be shown. Saving reads the current copy first and writes only against
 * the version it read, so a change by another machine surfaces as a conflict instead of being
 * overwritten. The metadata goes in a second file after the save and is tied to it by a digest.
 * Loading without a name relies on the check to pick a copy.
 */
#include "game/state/cloud_save_job.hpp"

#include <algorithm>
#include <variant>

#include "engine/platform/folder_cloud.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "game/state/save_data_fields.hpp"

namespace Brawlmere {
namespace {

using engine::CloudBackend;
using engine::CloudStatus;

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A file of the folder that is a copy of the save: the save, a backup, a syncing tool's copy;
// not a metadata file nor a temporary file of an unfinished write.
bool IsSaveCopy(std::string_view name, std::string_view fileName) {
    if (name.substr(0, fileName.size()) != fileName) return false;
    if (name.size() == fileName.size()) return true;
    if (EndsWith(name, kCloudMetadataSuffix)) return false;
    if (name.find(".tmp-") != std::string_view::npos) return false;
    // The name is longer than fileName here, so the index exists. For a save called "save.dat",
    // "save.dat (1)" passes through its space, while "save.dat2" is another file.
    const char next = name[fileName.size()];
    return next == '.' || next == ' ' || next == '-' || next == '_' || next == '(';
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Counts the unlocks that are set, walking the field table so that a new Unlock field is included
// without a change here. Fields with that rule that are not plain bools are skipped.
int UnlockCount(const SaveData& record) {
    int count = 0;
    for (const SaveDataField& field : SaveDataFields())
        if (field.rule == ReadRule::Unlock)
            if (const auto* flag = std::get_if<bool SaveData::*>(&field.member))
                count += (record.*(*flag)) ? 1 : 0;
    return count;
}

// The status tells whether the cloud could deliver the file, not whether it is a save: bytes that
// do not parse still have status ok, with candidate.problem filled and no record.
struct ReadCopy {
    CloudStatus status = CloudStatus::failed;
    std::string error;
    CloudSaveCandidate candidate;
    std::vector<uint8_t> bytes;
    std::optional<SaveData> record;
};

// The name must begin with fileName, since the backup test cuts that many characters off its front
// and substr throws on a shorter name. Callers pass fileName itself or a name that IsSaveCopy
// accepted.
ReadCopy ReadSaveCopy(CloudBackend& cloud, std::string_view name, std::string_view fileName) {
    ReadCopy copy;
    copy.candidate.name = std::string(name);
    copy.candidate.isMain = name == fileName;
    copy.candidate.isBackup =
        name.substr(fileName.size()).substr(0, kBackupInfix.size()) == kBackupInfix;
    engine::CloudFile file = cloud.Read(name, kMaxSaveDataBytes);
    copy.status = file.status;
    copy.error = file.error;
    if (file.status == CloudStatus::tooLarge) {
        // Listed, but no save: the picker shows it as unreadable.
        copy.status = CloudStatus::ok;
        copy.candidate.problem = "larger than a save can be";
        return copy;
    }
    if (file.status != CloudStatus::ok) return copy;
    copy.candidate.version = file.version;
    copy.bytes = std::move(file.bytes);
    SaveDataReadResult read = ReadSaveDataBytes(copy.bytes);
    if (copy.bytes.empty()) {
        copy.candidate.problem = "the file is empty";
    } else if (!read.record) {
        copy.candidate.problem = read.error;
    } else {
        copy.candidate.readable = true;
        copy.candidate.souls = read.record->souls;
        copy.candidate.unlocks = UnlockCount(*read.record);
        copy.record = std::move(read.record);
    }
    // Metadata is optional: if it cannot be read, the candidate simply goes without it and the
    // copy's status stays as it was.
    const engine::CloudFile meta =
        cloud.Read(std::string(name) + std::string(kCloudMetadataSuffix), kMaxCloudMetadataBytes);
    if (meta.status == CloudStatus::ok) {
        auto metadata = CloudMetadataFromJson(
            std::string_view(reinterpret_cast<const char*>(meta.bytes.data()), meta.bytes.size()),
            nullptr);
        // Metadata of other bytes (a save whose metadata write never came) is not believed.
        if (metadata && metadata->saveDigest == engine::FolderCloud::VersionOf(copy.bytes))
            copy.candidate.metadata = std::move(metadata);
    }
    return copy;
}

CloudSaveResult Conflict(ReadCopy&& current, std::string error) {
    CloudSaveResult result;
    result.status = CloudStatus::conflict;
    result.error = std::move(error);
    result.cloudCopy = std::move(current.candidate);
    return result;
}

}  // namespace

// The pointer leads into saves, so it holds only as long as that vector is left unchanged. Null
// means the listing had no file with the exact save name.
const CloudSaveCandidate* CloudCheck::main() const {
    for (const auto& save : saves)
        if (save.isMain) return &save;
    return nullptr;
}

CloudCheck CheckCloud(CloudBackend& cloud, std::string_view fileName) {
    CloudCheck check;
    engine::CloudListing listing = cloud.List();
    check.status = listing.status;
    check.error = listing.error;
    if (listing.status != CloudStatus::ok) return check;
    for (const std::string& name : listing.names) {
        if (!IsSaveCopy(name, fileName)) continue;
        ReadCopy copy = ReadSaveCopy(cloud, name, fileName);
        if (copy.status == CloudStatus::notFound) continue;  // gone since the listing
        // One copy that cannot be read drops the whole list, so a partial result is not taken for
        // all the cloud holds.
        if (copy.status != CloudStatus::ok) {
            check.status = copy.status;
            check.error = copy.error;
            check.saves.clear();
            return check;
        }
        check.saves.push_back(std::move(copy.candidate));
    }
    // The main save moves to the front and the others keep their listing order; LoadFromCloud's
    // tie-break depends on this.
    std::stable_partition(check.saves.begin(), check.saves.end(),
                          [](const CloudSaveCandidate& c) { return c.isMain; });
    return check;
}

CloudSaveResult SaveToCloud(CloudBackend& cloud, std::string_view fileName,
                            const CloudSaveRequest& request) {
    CloudSaveResult result;
    ReadCopy current = ReadSaveCopy(cloud, fileName, fileName);
    // A missing file is a normal first save. Other failures stop here, before anything has been
    // written.
    const bool exists = current.status == CloudStatus::ok;
    if (!exists && current.status != CloudStatus::notFound) {
        result.status = current.status;
        result.error = current.error;
        return result;
    }
    int cloudRevision = 0;
    // Without a current copy the write expects no file under the name; otherwise this becomes the
    // version just read.
    std::string expected(CloudBackend::kAbsent);
    if (exists) {
        const CloudSaveCandidate& copy = current.candidate;
        cloudRevision = copy.metadata ? copy.metadata->revision : 0;
        // An empty seenVersion means this machine has not seen any cloud copy, so an existing one
        // counts as unseen.
        const bool seen = !request.seenVersion.empty() && copy.version == request.seenVersion;
        // Only strictly more play time counts: against a request of 3600 seconds, a copy with 3700
        // asks the player even if its version was seen, and one with 3600 does not.
        const bool morePlayed = copy.playTime() > request.playTimeSeconds;
        if (!seen || morePlayed) {
            if (!request.replaceNewer)
                return Conflict(std::move(current),
                                seen ? "the cloud's copy has more play time than this one"
                                     : "the cloud's copy was changed since this machine saw it");
            // The player chose to replace it: the copy stays, under a dated name.
            result.backupName =
                std::string(fileName) + std::string(kBackupInfix) + request.backupStamp;
            // The backup must succeed before the save is replaced. It expects an unused name, so
            // an earlier backup with the same stamp is not overwritten.
            engine::CloudWrite backup =
                cloud.Write(result.backupName, current.bytes, CloudBackend::kAbsent);
            if (backup.status != CloudStatus::ok) {
                // A conflict in the result speaks of the save itself, so a backup name already
                // taken is reported as a failure.
                result.status =
                    backup.status == CloudStatus::conflict ? CloudStatus::failed : backup.status;
                result.error =
                    "could not keep the cloud's copy as " + result.backupName + ": " + backup.error;
                result.backupName.clear();
                return result;
            }
            // The backup holds the same bytes, so the old digest still matches and the backup
            // keeps its play time and revision.
            if (copy.metadata)
                cloud.Write(result.backupName + std::string(kCloudMetadataSuffix),
                            Bytes(CloudMetadataToJson(*copy.metadata)), CloudBackend::kAbsent);
        }
        expected = copy.version;
    }
    // The new revision passes both sides: 4 here and 7 in the cloud give 8. A copy without
    // metadata counts as 0, which would give 5.
    result.revision = std::max(request.revision, cloudRevision) + 1;
    engine::CloudWrite written = cloud.Write(fileName, request.bytes, expected);
    if (written.status == CloudStatus::conflict) {
        // Another writer came between our read and our write.
        ReadCopy now = ReadSaveCopy(cloud, fileName, fileName);
        // The copy that won could not be read back, so the conflict is reported without a
        // cloudCopy to show.
        if (now.status != CloudStatus::ok) {
            result.status = CloudStatus::conflict;
            result.error = written.error;
            return result;
        }
        return Conflict(std::move(now), written.error);
    }
    if (written.status != CloudStatus::ok) {
        result.status = written.status;
        result.error = written.error;
        return result;
    }
    result.status = CloudStatus::ok;
    result.version = written.version;
    CloudSaveMetadata metadata;
    metadata.revision = result.revision;
    metadata.playTimeSeconds = request.playTimeSeconds;
    metadata.savedAt = request.savedAt;
    metadata.machine = request.machine;
    metadata.saveDigest = engine::FolderCloud::VersionOf(request.bytes);
    // The digest ties the metadata to these bytes, so a failure here leaves a save whose play
    // time reads as unknown, never a wrong one.
    engine::CloudWrite meta =
        cloud.Write(std::string(fileName) + std::string(kCloudMetadataSuffix),
                    Bytes(CloudMetadataToJson(metadata)), CloudBackend::kAnyVersion);
    // The save itself is stored, so the status stays ok and only the text is set. Callers must
    // judge success by the status, not by an empty error.
    if (meta.status != CloudStatus::ok)
        result.error = "the metadata was not written: " + meta.error;
    return result;
}

CloudLoadResult LoadFromCloud(CloudBackend& cloud, std::string_view fileName,
                              std::string_view name) {
    CloudLoadResult result;
    std::string chosen(name);
    if (chosen.empty()) {
        CloudCheck check = CheckCloud(cloud, fileName);
        if (check.status != CloudStatus::ok) {
            result.status = check.status;
            result.error = check.error;
            return result;
        }
        const CloudSaveCandidate* best = nullptr;
        for (const CloudSaveCandidate& save : check.saves) {
            if (save.isBackup || !save.readable) continue;
            // The strict comparison keeps the earlier of two equals, and the main save comes
            // first, so it wins a tie.
            if (!best || save.playTime() > best->playTime()) best = &save;
        }
        if (!best) {
            // A readable main save would have been chosen above, so one found here is unreadable
            // and its problem explains why.
            const CloudSaveCandidate* main = check.main();
            result.status = main ? CloudStatus::failed : CloudStatus::notFound;
            result.error = main ? std::string(fileName) + " is not a save: " + main->problem
                                : std::string("the cloud holds no save");
            if (main) result.from = *main;
            return result;
        }
        chosen = best->name;
    }
    // A name given by the caller has not been through the check, and ReadSaveCopy needs one that
    // starts with fileName.
    if (!engine::CloudBackend::IsAllowedName(chosen) || !IsSaveCopy(chosen, fileName)) {
        result.error = "refused the name " + chosen;
        return result;
    }
    // The check keeps only descriptions, not bytes, so the chosen file is read again. It may have
    // changed or gone since, which is why status and record are tested once more.
    ReadCopy copy = ReadSaveCopy(cloud, chosen, fileName);
    // Copied, not moved, because the error below still needs the problem text. It is set before
    // the tests so that a failed load also names its copy.
    result.from = copy.candidate;
    if (copy.status != CloudStatus::ok) {
        result.status = copy.status;
        result.error = copy.error;
        return result;
    }
    if (!copy.record) {
        result.status = CloudStatus::failed;
        result.error = chosen + " is not a save: " + copy.candidate.problem;
        return result;
    }
    result.status = CloudStatus::ok;
    result.record = std::move(copy.record);
    result.bytes = std::move(copy.bytes);
    return result;
}

}  // namespace Brawlmere
