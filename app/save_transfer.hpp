#pragma once
// The player's backup: the save record's byte form written to or read from a file, with no
// window and no game running. A tool run never moves, repairs or creates the player's files
// beyond what it was asked to write.
#include <filesystem>
#include <string>

#include "app/command_line.hpp"

namespace engine {
class PreferenceStore;
}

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

}  // namespace Brawlmere
