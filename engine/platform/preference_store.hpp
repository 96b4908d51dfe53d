#pragma once
// The per-device key-value store of ints, floats and strings. It lives in one UTF-8 JSON file,
// prefs.json, holding {"int": {...}, "float": {...}, "string": {...}}. Changes stay in memory
// until Flush (or the host's shutdown), which replaces the file durably (DurableReplace). Main
// thread only.
//
// Reading is forgiving per entry: a missing section is empty, and an entry that cannot be used
// (a value of the wrong kind, out of range, a repeated key, an unknown top-level member) is
// skipped with a log line, so its key reads as its default and every other key is kept. Only a
// file that is not one JSON object at all (or cannot be read, or exceeds 16 MiB) is unreadable.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/service.hpp"

namespace engine {

class PreferenceStore : public Service {
public:
    static constexpr const char* kFileName = "prefs.json";
    // Larger documents are refused both ways, so a runaway writer cannot make a file the next
    // start would have to set aside.
    static constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;

    // In memory only: Flush writes nothing (tests, --import-save dry runs).
    PreferenceStore() = default;
    // Backed by a file; a missing file is an empty store. A file that cannot be read is moved
    // aside as <file>.corrupt-<timestamp>, logged, and the store starts empty. If even that
    // fails, the store never writes over the file it could not read. Temporary files an
    // interrupted save left beside the file are removed first.
    explicit PreferenceStore(std::filesystem::path file);

    // For tools: the file read as it is, nothing moved, removed or created. A missing file is an
    // empty store; a file that cannot be read gives nullptr and *error.
    static std::unique_ptr<PreferenceStore> OpenExisting(std::filesystem::path file,
                                                         std::string* error);

    // The default comes back when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A key holds one value of one type: setting it under another type replaces it. Keys and
    // strings are UTF-8; invalid sequences are replaced by U+FFFD (logged) so the file stays
    // valid. JSON has no NaN or infinity: a non-finite float is refused (logged) and the key
    // keeps what it had.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file; false (and a log line) when that failed, the old file intact.
    // Nothing is written when nothing changed since the last successful flush or load.
    bool Flush();

    void Shutdown(Host&) override { Flush(); }
    // The last flush that had something to write could not write it (a full disk, a file it may
    // not write over).
    bool LastFlushFailed() const { return lastFlushFailed_; }

    const std::optional<std::filesystem::path>& file() const { return file_; }
    // Where the unreadable file of this start was moved to, if it was.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAsideFile_; }
    std::size_t size() const { return values_.size(); }

    // The store's JSON text; Parse reads one, replacing the contents (unusable entries skipped
    // and logged), or returns false (store untouched) when the text is not one JSON object.
    // Exposed for tools and the fuzzer.
    std::string ToJson() const;
    bool Parse(std::string_view json, std::string* error = nullptr);

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    const Values& values() const { return values_; }

private:
    void Load();
    void SetValue(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::optional<std::filesystem::path> file_;
    std::optional<std::filesystem::path> setAsideFile_;
    Values values_;
    bool dirty_ = false;
    // The file on disk could not be read nor moved aside: writing would destroy the only copy.
    bool writeBlocked_ = false;
    bool lastFlushFailed_ = false;
};

}  // namespace engine
