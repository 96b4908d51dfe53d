#pragma once
// The player's backup: the save record's byte form written to or read from a file, with no
// window and no game running. A tool run never moves, repairs or creates the player's files
// beyond what it was asked to write.
#include <filesystem>
#include <span>
#include <string>

#include "app/command_line.hpp"

#include "game/state/game_save_manager.hpp"

namespace engine {
class Host;
class PreferenceStore;
}  // namespace engine

namespace Brawlmere {

// --export-save or --import-save of the command line, in its data directory. False with *error
// when it did not happen; nothing of the player's is then changed.
//  - Export needs an existing data directory holding a readable prefs.json.
//  - Import refuses a prefs.json that cannot be read; into a missing directory or file it starts
//    from an empty store (the directory is created).
bool RunSaveTransfer(const CommandLine& options, std::string* error);

// Builds the record from the store and writes its byte form durably over `file` (an older
// backup there survives any failure); false with *error on failure.
bool ExportSave(const engine::PreferenceStore& store, const std::filesystem::path& file,
                std::string* error);
// Reads a byte form; when it reads, the record is saved to the store, the one-time repairs of
// stored settings are marked done (an imported record is the player's own and must not be
// "repaired" at the next start), and the store is flushed. Otherwise the store is untouched and
// *error says why.
bool ImportSave(engine::PreferenceStore& store, const std::filesystem::path& file,
                std::string* error);

// Saves an imported record to the store, marks the one-time repairs of stored settings done (the
// record is the player's own and must not be "repaired" at the next start) and flushes.
bool StoreImportedRecord(const SaveData& record, engine::PreferenceStore& store,
                         std::string* error);
// Writes this machine's record as cloud_backups/before-cloud-load-<UTC time>.save in the data
// directory, before a cloud load replaces it.
bool KeepLocalRecord(const std::filesystem::path& dataDirectory, std::span<const uint8_t> local,
                     std::string* error);

// What the cloud save needs of the record, by the same rules: the record's bytes, and a loaded
// save made the current record and stored at once as an import is, after this machine's own
// record was kept in the data directory's cloud_backups/ folder.
CloudSaveHooks MakeCloudSaveHooks(engine::Host& host);

}  // namespace Brawlmere
