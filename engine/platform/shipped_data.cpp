/*
 * Probes candidate folders built from the executable's location and the application identity, then
 * turns relative names into paths under the one chosen. Locate keeps the first candidate that is a
 * directory. File judges a name by its text alone, without touching the disk, and gives nothing
 * while the directory is empty.
 */
#include "engine/platform/shipped_data.hpp"

#include <string>
#include <system_error>

#include "engine/core/app_identity.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/data_paths.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> ExecutableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Failure drops only the two candidates placed relative to the executable; the source
    // directory is still tried.
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

}  // namespace

ShippedData::ShippedData(fs::path directory) : directory_(std::move(directory)) {}

std::vector<fs::path> ShippedData::Candidates() {
    std::vector<fs::path> candidates;
    if (const auto exe = ExecutableDirectory()) {
        candidates.push_back(*exe / "data");
        candidates.push_back(
            (*exe / ".." / "share" / CurrentAppIdentity().folder).lexically_normal());
    }
    if (const fs::path& source = CurrentAppIdentity().sourceDataDirectory; !source.empty())
        candidates.push_back(source.lexically_normal());
    return candidates;
}

ShippedData ShippedData::Locate() {
    const auto candidates = Candidates();
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        // With an error_code, a candidate that cannot be examined counts as no directory instead
        // of throwing.
        if (fs::is_directory(candidate, ec)) return ShippedData(candidate);
    }
    std::string looked;
    for (const fs::path& candidate : candidates) {
        looked += ' ';
        looked += candidate.string();
    }
    log::Warning("the game's data folder was not found (looked in:", looked,
                 "); its shipped files will be missing");
    return ShippedData();
}

std::optional<fs::path> ShippedData::File(std::string_view name) const {
    if (directory_.empty()) return std::nullopt;
    const fs::path relative(name);
    // An absolute name must be refused because operator/ would discard directory_. Dot parts fail
    // even when the path would stay inside: "a/../b" is refused, "a/b" passes.
    bool inside = !relative.empty() && relative.is_relative() && relative.has_filename();
    for (const fs::path& part : relative)
        if (part == ".." || part == ".") inside = false;
    if (!inside) {
        log::Error("refusing the shipped file name \"", name,
                   "\": not a path inside the data folder");
        return std::nullopt;
    }
    return directory_ / relative;
}

}  // namespace engine
