/*
 * Sends each line to the installed sink, or to stderr when there is none, with one mutex guarding
 * both the swap and the write.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

#include "engine/core/app_identity.hpp"

namespace engine::log {
namespace {
// Function-local statics are built on first use, so logging works even during static
// initialisation elsewhere.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Dev:
            return "[dev] ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void Write(LogLevel level, std::string_view line) {
    // Held while the sink runs: a sink must not log or call SetSink itself, as this mutex is not
    // recursive.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "%s: %s%.*s\n", CurrentAppIdentity().logName.c_str(), Prefix(level),
                 static_cast<int>(line.size()), line.data());
}

}  // namespace engine::log
