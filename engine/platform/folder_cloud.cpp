/*
 * Keeps cloud files as plain files in one directory and derives each version from the bytes alone,
 * so no extra record is stored beside them. Write calls Read to learn the current version,
 * compares it with the expected one, and only then replaces the file. Results start out as failed,
 * so an early return needs to set a status only when a more exact one applies. File system errors
 * come back as error codes turned into text.
 */
#include "engine/platform/folder_cloud.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/platform/durable_replace.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 64 MiB (64 * 1,048,576 = 67,108,864 bytes) is the most Write loads to learn a file's current
// version.
constexpr std::size_t kLargestComparedFile = 64u << 20;

bool FolderMissing(const fs::path& folder, std::string* error) {
    std::error_code ec;
    // A path that exists but is no directory, or that cannot be examined, counts as missing too.
    if (fs::is_directory(folder, ec)) return false;
    *error = "the folder " + folder.string() + " does not exist";
    return true;
}

}  // namespace

FolderCloud::FolderCloud(fs::path folder) : folder_(std::move(folder)) {}

std::string FolderCloud::VersionOf(std::span<const uint8_t> bytes) {
    // FNV-1a over the bytes, with the length: the same file reads as the same version on every
    // machine the folder is synced to.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    // At most 16 hex digits for a 64-bit size, a dash, 16 for the hash and the terminator make 34,
    // within the 40. An empty file gives 0-cbf29ce484222325.
    char text[40];
    std::snprintf(text, sizeof text, "%zx-%016llx", bytes.size(),
                  static_cast<unsigned long long>(hash));
    return text;
}

CloudListing FolderCloud::List() {
    CloudListing listing;
    if (FolderMissing(folder_, &listing.error)) {
        listing.status = CloudStatus::unreachable;
        return listing;
    }
    std::error_code ec;
    // increment reports through ec where ++ would throw. An error ends the loop, and the check
    // after it tells that apart from reaching the end.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code, so one entry that cannot be examined is skipped without ending the
        // listing.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::string name = it->path().filename().string();
        if (IsAllowedName(name)) listing.names.push_back(name);
    }
    if (ec) {
        listing.error = "cannot list " + folder_.string() + ": " + ec.message();
        // A partial list could pass for the whole folder, so none is returned.
        listing.names.clear();
        return listing;
    }
    std::sort(listing.names.begin(), listing.names.end());
    listing.status = CloudStatus::ok;
    return listing;
}

CloudFile FolderCloud::Read(std::string_view name, std::size_t maxBytes) {
    CloudFile file;
    if (!IsAllowedName(name)) {
        file.error = "refused the file name";
        return file;
    }
    if (FolderMissing(folder_, &file.error)) {
        file.status = CloudStatus::unreachable;
        return file;
    }
    const fs::path path = folder_ / std::string(name);
    std::error_code ec;
    // Examines the link itself, not its target, so a dangling link is not notFound. file_size then
    // fails on it, and a Write that expects no file stops there instead of replacing it.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        file.status = CloudStatus::notFound;
        file.error = std::string(name) + " is not in the folder";
        return file;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        file.error = "cannot read " + path.string() + ": " + ec.message();
        return file;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) {
        file.status = CloudStatus::tooLarge;
        file.error =
            path.string() + " is larger than a save can be (" + std::to_string(size) + " bytes)";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    file.bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken fails here instead of coming back short.
    if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
        file.bytes.clear();
        file.error = "cannot read " + path.string();
        return file;
    }
    file.version = VersionOf(file.bytes);
    file.status = CloudStatus::ok;
    return file;
}

CloudWrite FolderCloud::Write(std::string_view name, std::span<const uint8_t> bytes,
                              std::string_view expectedVersion) {
    CloudWrite write;
    if (!IsAllowedName(name)) {
        write.error = "refused the file name";
        return write;
    }
    if (FolderMissing(folder_, &write.error)) {
        write.status = CloudStatus::unreachable;
        return write;
    }
    const fs::path path = folder_ / std::string(name);
    if (expectedVersion != kAnyVersion) {
        // A file this large was never written by us: its version is not the one expected.
        const CloudFile current = Read(name, kLargestComparedFile);
        const bool absent = current.status == CloudStatus::notFound;
        if (current.status == CloudStatus::tooLarge) {
            write.status = CloudStatus::conflict;
            write.error = std::string(name) + " in the folder is not the file that was read";
            return write;
        }
        if (current.status != CloudStatus::ok && !absent) {
            write.status = current.status;
            write.error = current.error;
            return write;
        }
        // Expecting absence matches only a missing file; any other version needs a file that is
        // present and has exactly that digest.
        const bool matches =
            expectedVersion == kAbsent ? absent : (!absent && current.version == expectedVersion);
        if (!matches) {
            write.status = CloudStatus::conflict;
            write.error = absent ? std::string(name) + " is gone from the folder"
                                 : std::string(name) + " was changed since it was read";
            return write;
        }
    }
    RemoveStaleTemporaries(path);
    std::string why;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!DurableReplace(path, text, &why)) {
        write.error = "cannot write " + path.string() + " (" + why + ")";
        return write;
    }
    write.status = CloudStatus::ok;
    // Equals what Read would report for these bytes, so the caller can name it in its next Write
    // without reading the file back.
    write.version = VersionOf(bytes);
    return write;
}

}  // namespace engine
