#pragma once
// Where the player's files live: the --data-dir directory when given, else
// $XDG_DATA_HOME/<folder>, else $HOME/.local/share/<folder>, the folder named by the application's
// identity. The directory is created the first
// time a file in it is asked for, so a run that saves nothing leaves nothing behind.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/service.hpp"

namespace engine {

class DataPaths : public Service {
public:
    // An override (relative paths are taken from the current directory, once, here) or, when
    // absent, the directory the environment names.
    explicit DataPaths(std::optional<std::filesystem::path> overrideDirectory = std::nullopt);

    // Always absolute.
    const std::filesystem::path& directory() const { return directory_; }

    // Creates the directory if missing; false (logged) when that failed.
    bool EnsureDirectory() const;

    // The path of a file in the directory, its folders created on the way. The name is a relative
    // path that stays inside the directory ("prefs.json", "saves/slot1.json"); anything else,
    // or a directory that cannot be created, gives nullopt and a log line.
    std::optional<std::filesystem::path> File(std::string_view name) const;

    // The environment's choice alone, for tools that report it.
    static std::filesystem::path DefaultDirectory();

private:
    std::filesystem::path directory_;
};

}  // namespace engine
