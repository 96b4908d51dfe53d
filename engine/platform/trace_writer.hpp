#pragma once
// A trace of a run for tools that check it from outside: one JSON object per line, {"frame": N,
// "event": "name", ...fields}, handed to the system with one write as it happens, so a reader
// following the file, or reading it after a crash, finds every event written so far. A line cut
// short by a full disk is taken back and the trace stops there, so the file only ever holds whole
// lines. Close syncs the file and its directory: a trace is appended to as it goes, so it is synced
// once at the end, not per line.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/trace_field.hpp"

namespace engine {

class TraceWriter {
public:
    // Creates `path`, or empties it when it exists. Null with *error when it cannot be opened for
    // writing. A pipe or terminal works too (it is then not synced).
    static std::unique_ptr<TraceWriter> Open(const std::filesystem::path& path, std::string* error);
    ~TraceWriter();  // closes as Close does
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // One line. "frame" and "event" come first; a field of the same name is left out. Strings are
    // escaped, invalid UTF-8 is replaced, non-finite numbers are written as null.
    void Write(int64_t frame, std::string_view event, std::initializer_list<TraceField> fields);
    void Write(int64_t frame, std::string_view event, const nlohmann::ordered_json& fields);

    // Syncs and closes the file. False when lines were lost (a failed write) or the sync failed;
    // every such problem is logged once, when it happens. Later calls only repeat the answer.
    bool Close();

    const std::filesystem::path& path() const { return path_; }
    int64_t linesWritten() const { return lines_; }
    bool failed() const { return !failure_.empty(); }

private:
    TraceWriter() = default;
    void WriteLine(nlohmann::ordered_json& line);

    std::filesystem::path path_;
    int fd_ = -1;
    bool regularFile_ = false;
    int64_t bytes_ = 0;  // whole lines written
    int64_t lines_ = 0;
    bool closed_ = false;
    bool whole_ = true;    // every line written and synced
    std::string failure_;  // the first write that failed; nothing is written after it
};

}  // namespace engine
