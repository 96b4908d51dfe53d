#pragma once
// Collects log lines for the life of a test, then gives the log back to stderr.
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace test {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t Count(engine::LogLevel level) const {
        size_t n = 0;
        for (const Line& line : lines) n += line.level == level;
        return n;
    }

    std::vector<Line> lines;
};

}  // namespace test
