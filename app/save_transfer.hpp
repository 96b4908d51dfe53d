#pragma once
// The player's backup: the save record's byte form written to or read from a file, with no
// window and no game running.
#include <filesystem>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace Brawlmere {

// Builds the record from the store and writes its byte form; false with *error on failure.
bool ExportSave(const engine::PreferenceStore& store, const std::filesystem::path& file,
                std::string* error);
// Reads a byte form; when it reads, the record is saved to the store and flushed. Otherwise the
// store is untouched and *error says why.
bool ImportSave(engine::PreferenceStore& store, const std::filesystem::path& file,
                std::string* error);

}  // namespace Brawlmere
