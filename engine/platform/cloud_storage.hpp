#pragma once
// The player's cloud: a place outside this machine that holds a few small files of the game
// (a synced folder, a WebDAV account). A backend is synchronous and is only ever run on the cloud
// service's worker thread; the game never calls one from a frame.
//
// Every file has a version (a WebDAV ETag, a digest of a folder file's bytes), and every write
// names the version it replaces, so a write never silently replaces a copy its writer has not
// read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class CloudStatus {
    ok,
    notFound,     // no such file
    conflict,     // the file is not at the version the write named
    denied,       // the account refused us: wrong name, password or rights
    unreachable,  // the server or the folder is not there, or timed out
    tooLarge,     // a file larger than the caller allows
    failed,       // anything else; the error says what
};

// "ok", "not_found", "conflict", "denied", "unreachable", "too_large", "failed".
std::string_view CloudStatusName(CloudStatus status);

struct CloudListing {
    CloudStatus status = CloudStatus::failed;
    std::vector<std::string> names;  // the files of the cloud's folder, sorted
    std::string error;
};

struct CloudFile {
    CloudStatus status = CloudStatus::failed;
    std::string version;
    std::vector<uint8_t> bytes;
    std::string error;
};

struct CloudWrite {
    CloudStatus status = CloudStatus::failed;
    std::string version;  // the file's version after the write (may be empty if not told)
    std::string error;
};

class CloudBackend {
public:
    // A write's expected version: the file must not exist yet.
    static constexpr std::string_view kAbsent = "";
    // A write's expected version: whatever is there (only for files a later check guards, such
    // as a save's metadata whose digest names the save it belongs to).
    static constexpr std::string_view kAnyVersion = "*";

    virtual ~CloudBackend() = default;
    // "folder" or "webdav".
    virtual std::string_view kind() const = 0;
    // Where the files are, for the player and the log: a path or a URL, never a credential.
    virtual std::string where() const = 0;

    virtual CloudListing List() = 0;
    virtual CloudFile Read(std::string_view name, std::size_t maxBytes) = 0;
    virtual CloudWrite Write(std::string_view name, std::span<const uint8_t> bytes,
                             std::string_view expectedVersion) = 0;

    // Names the backends take: letters, digits and . _ - ( ) + space, not starting with a dot or
    // a space, at most 200 bytes. Names a listing holds that are not of this form are left out,
    // so a server cannot make the game read or write outside its folder.
    static bool IsAllowedName(std::string_view name);
};

}  // namespace engine
