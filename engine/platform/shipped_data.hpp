#pragma once
// The folder of files that ship with the game (its data/ folder: the default remote settings
// document, tables). Looked for, in order: data/ beside the executable (a packaged game),
// ../share/<application folder>/ from the executable (an installed game), and the source tree's data/ for a
// build tree. Read only; the player's own files live under DataPaths.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/service.hpp"

namespace engine {

class ShippedData : public Service {
public:
    // An empty path means no folder was found; every File then gives nullopt.
    explicit ShippedData(std::filesystem::path directory = {});

    // The first candidate that is a directory; a warning names them all when none is.
    static ShippedData Locate();
    static std::vector<std::filesystem::path> Candidates();

    bool found() const { return !directory_.empty(); }
    const std::filesystem::path& directory() const { return directory_; }

    // The path of a shipped file (whether it exists is the caller's question), or nullopt when
    // no folder was found or the name would leave it.
    std::optional<std::filesystem::path> File(std::string_view name) const;

private:
    std::filesystem::path directory_;
};

}  // namespace engine
