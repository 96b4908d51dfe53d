/*
 * Chooses the directory for the player's files once, at construction, and hands out checked paths
 * inside it. The choice falls through from the override to XDG_DATA_HOME, HOME, the password
 * database and finally a folder under the current directory. Nothing is created on disk until
 * EnsureDirectory or File is called.
 */
#include "engine/platform/data_paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/app_identity.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An environment variable holding an absolute path; the XDG rules say to ignore relative ones.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Set but empty counts as unset, without a warning.
    if (!value || !*value) return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) {
        log::Warning("data directory: ignoring ", name, "=", value, ": not an absolute path");
        return std::nullopt;
    }
    return path;
}

std::optional<fs::path> HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with `found` left null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/') {
        return std::nullopt;
    }
    // pw_dir points into `buffer`, so the path must copy it before returning.
    return fs::path(found->pw_dir);
}

fs::path MakeAbsolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Dots are resolved by text alone, without following links: "a/../b" becomes <current
    // directory>/b.
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace

fs::path DataPaths::DefaultDirectory() {
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"))
        return *xdg / CurrentAppIdentity().folder;
    std::optional<fs::path> home = AbsoluteFromEnvironment("HOME");
    if (!home) home = HomeFromPasswordDatabase();
    if (home) return *home / ".local" / "share" / CurrentAppIdentity().folder;
    // No home at all (a stripped-down service account): keep the files beside the game.
    fs::path fallback = MakeAbsolute(fs::path(CurrentAppIdentity().folder + "-data"));
    log::Warning("data directory: no home directory known; using ", fallback.string());
    return fallback;
}

DataPaths::DataPaths(std::optional<fs::path> overrideDirectory)
    : directory_(overrideDirectory && !overrideDirectory->empty()
                     ? MakeAbsolute(*overrideDirectory)
                     : DefaultDirectory().lexically_normal()) {}

bool DataPaths::EnsureDirectory() const {
    std::error_code ec;
    // create_directories also returns false when the directory already exists, so only the error
    // code and the check after it tell failure.
    fs::create_directories(directory_, ec);
    if (ec || !fs::is_directory(directory_, ec)) {
        log::Error("data directory: cannot create ", directory_.string(), ": ",
                   ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    return true;
}

std::optional<fs::path> DataPaths::File(std::string_view name) const {
    const fs::path relative(name);
    // has_filename turns away "saves/", which names a folder. An embedded NUL would cut the path
    // short in system calls, so the file opened would not be the one checked here.
    bool inside = !relative.empty() && relative.is_relative() && relative.has_filename() &&
                  name.find('\0') == std::string_view::npos;
    for (const fs::path& part : relative) {
        // Any dot part is refused, even in "saves/../prefs.json", which would still end up inside.
        if (part == ".." || part == ".") inside = false;
    }
    if (!inside) {
        log::Error("data directory: refusing the file name \"", name,
                   "\": it must be a relative path inside ", directory_.string());
        return std::nullopt;
    }
    const fs::path path = directory_ / relative;
    std::error_code ec;
    // The parent is directory_ itself or a folder below it, so this creates the data directory
    // too.
    fs::create_directories(path.parent_path(), ec);
    if (ec || !fs::is_directory(path.parent_path(), ec)) {
        log::Error("data directory: cannot create ", path.parent_path().string(), ": ",
                   ec ? ec.message() : std::string("a file is in the way"));
        return std::nullopt;
    }
    return path;
}

}  // namespace engine
