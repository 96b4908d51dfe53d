/*
 * Moves the save record between a preference store, a file in byte form and a running host. A
 * command-line run enters at RunSaveTransfer, which finds the store in the chosen data directory
 * and passes it to ExportSave or ImportSave. A cloud load enters through the hooks of
 * MakeCloudSaveHooks, which first put the current record aside with KeepLocalRecord. Both ways in
 * meet in StoreImportedRecord, reached only once the incoming bytes have parsed as a record.
 * Failures travel up as false, each caller adding its own context to the reason it was given.
 */
#include "app/save_transfer.hpp"

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/data_paths.hpp"
#include "engine/platform/durable_replace.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/flow/loading.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_data_byte_form.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {
namespace {

namespace fs = std::filesystem;

// Returns false so that a caller can fail and report in one statement. A null error just drops the
// message, so callers need not test the pointer themselves.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool RunExport(const fs::path& directory, const fs::path& prefs, const fs::path& target,
               std::string* error) {
    // With ec the file checks report failure as "not there" instead of throwing. symlink_status
    // looks at a link itself, so a prefs link whose target is gone passes as present and is left
    // to OpenExisting to judge.
    std::error_code ec;
    if (!fs::is_directory(directory, ec))
        return Fail(error, "no data directory at " + directory.string() +
                               " (check --data-dir); nothing was exported");
    // A backup of nothing would only replace an older, real one.
    if (!fs::exists(fs::symlink_status(prefs, ec)))
        return Fail(error, "no saved game in " + directory.string() + " (" +
                               engine::PreferenceStore::kFileName +
                               " is missing); nothing was exported");
    std::string why;
    const auto store = engine::PreferenceStore::OpenExisting(prefs, &why);
    if (!store) return Fail(error, why + "; nothing was exported and the file is left as it is");
    return ExportSave(*store, target, error);
}

bool RunImport(const engine::DataPaths& paths, const fs::path& prefs, const fs::path& source,
               std::string* error) {
    std::string why;
    // Unlike the export, this does not ask first whether the file exists, since an import may
    // start from nothing. Opening comes before EnsureDirectory, so a refused prefs file ends the
    // run before any directory is made.
    const auto store = engine::PreferenceStore::OpenExisting(prefs, &why);
    if (!store) return Fail(error, why + "; nothing was imported and the file is left as it is");
    // The preference file lives in this directory, so it has to exist by the time ImportSave
    // flushes the store.
    if (!paths.EnsureDirectory())
        return Fail(error, "cannot create the data directory " + paths.directory().string());
    return ImportSave(*store, source, error);
}

// UTC as eight digits, a hyphen and six digits, so backup names sort by time whatever the
// machine's time zone. The 15 characters and their terminator fit easily in the buffer.
std::string BackupStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

bool RunSaveTransfer(const CommandLine& options, std::string* error) {
    const engine::DataPaths paths(options.dataDir);
    const fs::path prefs = paths.directory() / engine::PreferenceStore::kFileName;
    // Export is tested first: with both options set, only the export runs.
    if (options.exportSave) return RunExport(paths.directory(), prefs, *options.exportSave, error);
    if (options.importSave) return RunImport(paths, prefs, *options.importSave, error);
    return Fail(error, "neither --export-save nor --import-save was given");
}

bool ExportSave(const engine::PreferenceStore& store, const fs::path& file, std::string* error) {
    const SaveData record(store);
    const std::vector<uint8_t> bytes = WriteSaveDataBytes(record);
    std::string why;
    // A view into bytes, not a copy, so bytes must stay alive and unchanged until DurableReplace
    // returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // What a killed export to this file left beside it goes first; nothing else removes it.
    engine::RemoveStaleTemporaries(file);
    if (!engine::DurableReplace(file, text, &why))
        return Fail(error, "cannot write " + file.string() + " (" + why + ")");
    return true;
}

bool ImportSave(engine::PreferenceStore& store, const fs::path& file, std::string* error) {
    std::error_code ec;
    // The size is checked before anything is read, so a huge file named by mistake is never pulled
    // into memory. A file of exactly kMaxSaveDataBytes still passes.
    const auto size = fs::file_size(file, ec);
    if (ec) return Fail(error, "cannot read " + file.string() + ": " + ec.message());
    if (size > kMaxSaveDataBytes) {
        return Fail(error, file.string() + " is too large to be a save (" + std::to_string(size) +
                               " bytes)");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // A file that will not open sets the fail bit without the end-of-file bit and yields no bytes.
    // This check reports it as unreadable; an empty file that did open goes on to the parser
    // instead.
    if (!in.eof() && in.fail()) return Fail(error, "cannot read " + file.string());
    SaveDataReadResult result = ReadSaveDataBytes(bytes);
    if (!result.record) return Fail(error, file.string() + " is not a save: " + result.error);
    return StoreImportedRecord(*result.record, store, error);
}

bool StoreImportedRecord(const SaveData& record, engine::PreferenceStore& store,
                         std::string* error) {
    record.Save(store);
    // Both marks are set before Flush so that they are written out along with the record they
    // protect.
    loading::MarkRepairsDone(store);
    ManagerSettings::MarkTalkingRepairDone(store);
    if (!store.Flush())
        return Fail(error, "the save read, but the preference store could not be written");
    return true;
}

bool KeepLocalRecord(const fs::path& dataDirectory, std::span<const uint8_t> local,
                     std::string* error) {
    const fs::path folder = dataDirectory / "cloud_backups";
    std::error_code ec;
    // ec is what tells failure here: the return value is also false when the folder already
    // exists.
    fs::create_directories(folder, ec);
    const fs::path backup = folder / ("before-cloud-load-" + BackupStamp() + ".save");
    std::string why;
    // ec is tested first, so the write is tried only when the folder is there. The message below
    // relies on this: it takes the folder's error if there is one, otherwise the reason left in
    // why.
    if (ec ||
        !engine::DurableReplace(
            backup, std::string_view(reinterpret_cast<const char*>(local.data()), local.size()),
            &why))
        return Fail(error, "could not keep this machine's progress in " + backup.string() + " (" +
                               (ec ? ec.message() : why) + "); nothing was loaded");
    engine::log::Info("cloud load: this machine's progress was kept in ", backup.string());
    return true;
}

// The one place the cloud save meets the host's record.
CloudSaveHooks MakeCloudSaveHooks(engine::Host& host) {
    // The hooks hold the host by reference, so it must outlive them. They look up the record and
    // the services at each call, not here.
    CloudSaveHooks hooks;
    hooks.recordBytes = [&host] { return SaveDataBundle::ToByteArray(SaveRecord::Of(host)); };
    hooks.applyRecord = [&host](std::span<const uint8_t> bytes, std::string* error) {
        // Parsing and the service checks come before the backup, so bytes that are not a save
        // leave neither a backup file nor a changed record.
        SaveDataReadResult read = ReadSaveDataBytes(bytes);
        if (!read.record) return Fail(error, "not a save: " + read.error);
        auto* store = host.GetService<engine::PreferenceStore>();
        const auto* paths = host.GetService<engine::DataPaths>();
        if (!store || !paths) return Fail(error, "this machine's progress has nowhere to be kept");
        // This machine's record first, so a load never loses it.
        if (!KeepLocalRecord(paths->directory(), SaveDataBundle::ToByteArray(SaveRecord::Of(host)),
                             error))
            return false;
        // Assigns into the host's own record rather than swapping in another object, then stores
        // from that same record, so the running game and the store are given the same values.
        SaveData& record = SaveRecord::Of(host);
        record = std::move(*read.record);
        return StoreImportedRecord(record, *store, error);
    };
    return hooks;
}

}  // namespace Brawlmere
