/*
 * Saves the local saved game to the cloud, or loads the cloud's copy over the local one, in a
 * single call with no host running. Both directions share the opening steps: open the preference
 * store, read the settings, resolve the cloud. After that the cloudSave flag decides, and a call
 * without it is treated as a load. The store notes which cloud copy was last seen only once the
 * transfer has succeeded.
 */
#include "app/cloud_transfer.hpp"

#include <system_error>

#include "app/save_transfer.hpp"
#include "engine/platform/cloud_storage.hpp"
#include "engine/platform/data_paths.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/shipped_data.hpp"
#include "game/settings/cloud_account.hpp"
#include "game/settings/game_settings.hpp"
#include "game/state/cloud_save_job.hpp"
#include "game/state/game_save_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_byte_form.hpp"

namespace Brawlmere {
namespace {

namespace fs = std::filesystem;

// The result is false in every case, so a caller can report and leave in one return statement.
// With a null error the message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string Describe(const CloudSaveCandidate& copy) {
    std::string text =
        std::to_string(copy.souls) + " souls, " + std::to_string(copy.unlocks) + " unlocks";
    if (copy.metadata)
        text += ", " + std::to_string(static_cast<long long>(copy.metadata->playTimeSeconds)) +
                " s of play, saved " + copy.metadata->savedAt + " on " + copy.metadata->machine;
    return text;
}

}  // namespace

bool RunCloudTransfer(const CommandLine& options, std::string* error) {
    const engine::DataPaths paths(options.dataDir);
    const fs::path prefs = paths.directory() / engine::PreferenceStore::kFileName;
    std::error_code ec;
    // Only a save insists on the file. symlink_status does not follow links, so a dangling link
    // counts as present here and is left for OpenExisting to judge.
    if (options.cloudSave && !fs::exists(fs::symlink_status(prefs, ec)))
        return Fail(error, "no saved game in " + paths.directory().string() + " (" +
                               engine::PreferenceStore::kFileName +
                               " is missing); nothing was saved");
    std::string why;
    const auto store = engine::PreferenceStore::OpenExisting(prefs, &why);
    if (!store) return Fail(error, why + "; nothing was done and the file is left as it is");
    // The settings file is read if it is there; a tool run writes none.
    const GameSettings defaults = GameSettings::Defaults(engine::ShippedData::Locate());
    const fs::path settingsFile = paths.directory() / GameSettings::kFileName;
    const GameSettings settings =
        fs::exists(settingsFile, ec) ? GameSettings::Load(settingsFile, defaults) : defaults;
    const auto cloud =
        MakeCloudBackend(ResolveCloudAccount(settings, store.get(), options.cloudDir), &why);
    if (!cloud) return Fail(error, why + " (set one with --cloud-dir or in settings.json)");
    // The same text goes into the save request and into what is remembered afterwards, so a
    // remembered revision stays tied to the cloud it came from.
    const std::string where = CloudSeenWhere(*cloud);
    const std::string fileName = "save_game";

    if (options.cloudSave) {
        const SaveData record(*store);
        const CloudSaveResult saved = SaveToCloud(
            *cloud, fileName,
            MakeCloudSaveRequest(store.get(), WriteSaveDataBytes(record), where, false));
        // Tested before the general failure because a conflict can carry the cloud's copy, which
        // the message then describes.
        if (saved.status == engine::CloudStatus::conflict)
            return Fail(error, saved.error + " (" +
                                   (saved.cloudCopy ? Describe(*saved.cloudCopy) : "unknown") +
                                   "); nothing was written: load it first, or save from the "
                                   "game's cloud panel to choose");
        if (saved.status != engine::CloudStatus::ok)
            return Fail(error, "cannot save to " + cloud->where() + ": " + saved.error);
        RememberCloudSave(*store, saved.revision, saved.version, where);
        return true;
    }

    CloudLoadResult loaded = LoadFromCloud(*cloud, fileName);
    if (loaded.status != engine::CloudStatus::ok)
        return Fail(error, "cannot load from " + cloud->where() + ": " + loaded.error +
                               "; nothing was changed");
    // Left until the cloud has delivered a record, so a failed download ends before this step.
    if (!paths.EnsureDirectory())
        return Fail(error, "cannot create the data directory " + paths.directory().string());
    // The present record is set aside before the import overwrites it. If that fails, the import
    // does not run.
    if (!KeepLocalRecord(paths.directory(), WriteSaveDataBytes(SaveData(*store)), error))
        return false;
    if (!StoreImportedRecord(*loaded.record, *store, error)) return false;
    // Comes last: an import that failed must not be noted as the copy this machine has seen.
    RememberCloudLoad(*store, loaded.from, where);
    return true;
}

}  // namespace Brawlmere
