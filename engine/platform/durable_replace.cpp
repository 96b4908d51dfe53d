/*
 * Replaces files so that a crash leaves either the old contents or the new, not a mixture. The
 * order carries the guarantee: write a temporary beside the target, sync it, rename it over the
 * target, then sync the directory. DurableMove does the same from the sync onwards for a file
 * already written. An interrupted run can leave a temporary behind, which RemoveStaleTemporaries
 * finds by its name pattern.
 */
#include "engine/platform/durable_replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// mkostemp's six random characters follow this.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kRandomLength = 6;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// write may take only part of the text, so the loop continues with the rest, and a call
// interrupted by a signal is retried. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Always returns false, so callers can report and return in one statement; `error` may be null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// For the target "save.json", "save.json.tmp-a1B2c3" matches: 9 + 5 + 6 characters, the last six
// alphanumeric. The exact length keeps out longer names that merely start alike.
bool IsTemporaryName(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kTemporaryInfix.size() + kRandomLength) return false;
    if (name.substr(0, target.size()) != target) return false;
    if (name.substr(target.size(), kTemporaryInfix.size()) != kTemporaryInfix) return false;
    for (char c : name.substr(target.size() + kTemporaryInfix.size())) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

fs::path DirectoryOf(const fs::path& file) {
    // A bare file name has an empty parent, which cannot be opened; "." stands for it.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

}  // namespace

// A rename is durable only once the directory entry is on disk.
bool SyncDirectory(const fs::path& directory, std::string* error) {
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return Fail(error,
                    "cannot open " + directory.string() + " to sync it: " + ErrnoText(errno));
    const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: no directory sync here
    // Saved before close, which may overwrite errno.
    const int syncError = errno;
    ::close(dirFd);
    if (!synced)
        return Fail(error, "syncing " + directory.string() + " failed: " + ErrnoText(syncError));
    return true;
}

bool DurableMove(const fs::path& written, const fs::path& file, std::string* error) {
    const char* step = nullptr;
    int cause = 0;
    const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        step = "opening";
        cause = errno;
    } else {
        // The contents must reach the disk before the rename; otherwise a crash could leave the
        // new name on incomplete data.
        if (::fsync(fd) != 0) {
            step = "syncing";
            cause = errno;
        }
        ::close(fd);
    }
    if (!step && ::rename(written.c_str(), file.c_str()) != 0) {
        step = "renaming";
        cause = errno;
    }
    // On any failure up to the rename `written` is deleted, so the caller cannot retry with it;
    // `file` is untouched.
    if (step) {
        ::unlink(written.c_str());
        return Fail(error,
                    std::string(step) + " " + written.string() + " failed: " + ErrnoText(cause));
    }
    // False from here means the new file is already in place but its rename may not survive a
    // crash.
    return SyncDirectory(DirectoryOf(file), error);
}

bool DurableReplace(const fs::path& file, std::string_view text, std::string* error) {
    const fs::path directory = DirectoryOf(file);
    // The temporary shares the target's directory because rename cannot cross file systems.
    // mkostemp overwrites the X's in this string, so `temp` then holds the real name.
    std::string temp =
        (directory / (file.filename().string() + std::string(kTemporaryInfix) + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, "cannot create a temporary file in " + directory.string() + ": " +
                               ErrnoText(errno));
    }
    const char* step = nullptr;
    if (!WriteAll(fd, text)) {
        step = "writing";
    } else if (::fsync(fd) != 0) {
        step = "syncing";
    }
    // Keeps the write or sync error, since close may change errno. When close or rename fails
    // instead, this is 0 and errno is read below, before unlink can alter it.
    const int failure = step ? errno : 0;
    if (::close(fd) != 0 && !step) step = "closing";
    if (!step && ::rename(temp.c_str(), file.c_str()) != 0) step = "renaming";
    if (step) {
        const int cause = failure ? failure : errno;
        ::unlink(temp.c_str());
        return Fail(error, std::string(step) + " " + temp + " failed: " + ErrnoText(cause));
    }
    return SyncDirectory(directory, error);
}

// Must not run while the same file is being saved: the temporary in use matches the pattern too. A
// directory that cannot be read gives 0.
std::size_t RemoveStaleTemporaries(const fs::path& file) {
    const fs::path directory = DirectoryOf(file);
    const std::string target = file.filename().string();
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!IsTemporaryName(path.filename().string(), target)) continue;
        std::error_code kind;
        // is_regular_file follows links, so a link to a regular file passes it and needs the
        // second test.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        std::error_code gone;
        if (fs::remove(path, gone)) {
            // A file that vanished in the meantime gives false without an error and is neither
            // counted nor logged.
            ++removed;
        } else if (gone) {
            log::Warning("could not remove the leftover ", path.string(), ": ", gone.message());
        }
    }
    if (removed > 0)
        log::Info("removed ", removed, " leftover temporary file", removed == 1 ? "" : "s", " of ",
                  file.string(), " from an interrupted save");
    return removed;
}

}  // namespace engine
