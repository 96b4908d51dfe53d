#pragma once
// The events of a --trace file, one parsed JSON object per line.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/file_contents.hpp"

namespace test {

inline std::vector<nlohmann::json> ReadTraceLines(const std::filesystem::path& file) {
    std::istringstream in(ReadFile(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The lines of one event, in order.
inline std::vector<nlohmann::json> ReadTraceEvents(const std::filesystem::path& file,
                                                   std::string_view event) {
    std::vector<nlohmann::json> found;
    for (auto& line : ReadTraceLines(file))
        if (line.at("event") == event) found.push_back(std::move(line));
    return found;
}

}  // namespace test
