#pragma once
// The per-device key-value store of ints, floats and strings. It lives in one UTF-8 JSON file,
// prefs.json, holding {"int": {...}, "float": {...}, "string": {...}}. Changes stay in memory
// until Flush, which replaces the file atomically (temporary file, fsync, rename).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/service.hpp"

namespace engine {

class PreferenceStore : public Service {
public:
    // In memory only: Flush writes nothing (tests, --import-save dry runs).
    PreferenceStore() = default;
    // Backed by a file; a missing file is an empty store. A file that cannot be read is moved
    // aside as <file>.corrupt-<timestamp>, logged, and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A key holds one value of one type: setting it under another type replaces it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file; false (and a log line) when that failed.
    bool Flush();

    const std::optional<std::filesystem::path>& file() const { return file_; }

    // The store's JSON text; Parse reads one, returning false (store untouched) when it is not a
    // valid store document. Exposed for tools and the fuzzer.
    std::string ToJson() const;
    bool Parse(std::string_view json, std::string* error = nullptr);

private:
    std::optional<std::filesystem::path> file_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace engine
