#include "app/save_transfer.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/platform/preference_store.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_data_byte_form.hpp"

namespace Brawlmere {

bool ExportSave(const engine::PreferenceStore& store, const std::filesystem::path& file,
                std::string* error) {
    const SaveData record(store);
    const std::vector<uint8_t> bytes = WriteSaveDataBytes(record);
    // Through a temporary file, so a failed write never leaves half a backup under the name.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        if (error) *error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool ImportSave(engine::PreferenceStore& store, const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        if (error) *error = "cannot read " + file.string() + ": " + ec.message();
        return false;
    }
    if (size > kMaxSaveDataBytes) {
        if (error) *error = file.string() + " is too large to be a save (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    SaveDataReadResult result = ReadSaveDataBytes(bytes);
    if (!result.record) {
        if (error) *error = file.string() + " is not a save: " + result.error;
        return false;
    }
    result.record->Save(store);
    if (!store.Flush()) {
        if (error) *error = "the save read, but the preference store could not be written";
        return false;
    }
    return true;
}

}  // namespace Brawlmere
