#pragma once
// Shared start of the fuzz targets: silence the log, and seed the first corpus folder named on
// the command line with the target's own well-formed inputs.
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/log.hpp"

namespace fuzz {

template <typename SeedFn>
int InitializeWithSeeds(int* argc, char*** argv, SeedFn seed) {
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        std::error_code ec;
        if (arg[0] != '-' && std::filesystem::is_directory(arg, ec)) {
            seed(std::filesystem::path(arg));
            break;
        }
    }
    return 0;
}

}  // namespace fuzz
