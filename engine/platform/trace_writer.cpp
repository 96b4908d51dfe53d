/*
 * Appends events to a file descriptor as single JSON lines. Both Write overloads start from
 * LineHead, merge in their fields and pass the result to WriteLine, which advances the counters
 * only when the whole line is out. The first failed write fills failure_, and from then on Write
 * returns early and Close answers false.
 */
#include "engine/platform/trace_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/durable_replace.hpp"

namespace engine {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// The ordered JSON type keeps insertion order, so these keys lead the line; being present already,
// they also win over later fields of the same name.
nlohmann::ordered_json LineHead(int64_t frame, std::string_view event) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = frame;
    line["event"] = std::string(event);
    return line;
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::filesystem::path& path,
                                               std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open the trace " + path.string() + ": " + ErrnoText(errno);
        return nullptr;
    }
    std::unique_ptr<TraceWriter> writer(new TraceWriter());
    writer->path_ = path;
    writer->fd_ = fd;
    struct stat info {};
    // Truncating back and syncing are tried only on regular files; a failed fstat counts as not
    // regular.
    writer->regularFile_ = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    return writer;
}

TraceWriter::~TraceWriter() {
    Close();
}

void TraceWriter::Write(int64_t frame, std::string_view event,
                        std::initializer_list<TraceField> fields) {
    if (closed_ || failed()) return;
    nlohmann::ordered_json line = LineHead(frame, event);
    for (const TraceField& field : fields) {
        const std::string key(field.key);
        // The first of two fields with the same key is kept.
        if (!line.contains(key)) line[key] = field.value.ToJson();
    }
    WriteLine(line);
}

void TraceWriter::Write(int64_t frame, std::string_view event,
                        const nlohmann::ordered_json& fields) {
    if (closed_ || failed()) return;
    nlohmann::ordered_json line = LineHead(frame, event);
    if (fields.is_object())
        for (const auto& [key, value] : fields.items())
            if (!line.contains(key)) line[key] = value;
    WriteLine(line);
}

void TraceWriter::WriteLine(nlohmann::ordered_json& line) {
    // Indent -1 keeps the object on one line. Without the replace handler, dump would throw on
    // invalid UTF-8.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            const int cause = n < 0 ? errno : ENOSPC;
            failure_ = "writing the trace " + path_.string() + " failed: " + ErrnoText(cause) +
                       "; it ends at frame " + std::to_string(line["frame"].get<int64_t>());
            // Take back the part of the line that got out, so the file holds whole lines only.
            if (regularFile_ && rest.size() != text.size() && ::ftruncate(fd_, bytes_) != 0)
                failure_ += " (its last line is cut short)";
            log::Error(failure_);
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // This is the length a failed write truncates to: with 100 here and 30 bytes of a 50-byte line
    // out, the file goes back to 100.
    bytes_ += static_cast<int64_t>(text.size());
    ++lines_;
}

bool TraceWriter::Close() {
    if (closed_) return whole_;
    closed_ = true;
    whole_ = failure_.empty();
    std::string problem;
    // EINVAL: this kind of file has no sync.
    if (regularFile_ && ::fsync(fd_) != 0 && errno != EINVAL) {
        const int cause = errno;
        problem = "syncing the trace " + path_.string() + " failed: " + ErrnoText(cause);
    }
    // An interrupted close is not retried, since Linux has already released the descriptor. An
    // earlier sync error is kept as the reported problem.
    if (::close(fd_) != 0 && errno != EINTR && problem.empty()) {
        const int cause = errno;
        problem = "closing the trace " + path_.string() + " failed: " + ErrnoText(cause);
    }
    fd_ = -1;
    if (regularFile_ && problem.empty()) {
        // A new file's name survives a power loss only once its directory is synced. A bare file
        // name has no parent path, hence ".".
        const std::filesystem::path directory =
            path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
        SyncDirectory(directory, &problem);
    }
    if (!problem.empty()) {
        log::Error(problem);
        whole_ = false;
    }
    return whole_;
}

}  // namespace engine
