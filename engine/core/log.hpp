#pragma once
// The host's log. Info, warnings and errors always reach stderr; Dev lines exist only in
// development builds, where the game's diagnostic traces go.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Dev, Info, Warning, Error };

namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Replaces where lines go (tests capture them); an empty sink restores stderr.
void SetSink(Sink sink);
void Write(LogLevel level, std::string_view line);

template <typename... Args>
std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <typename... Args>
void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
template <typename... Args>
void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
template <typename... Args>
void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

#ifdef BRAWLMERE_DEVELOPMENT
constexpr bool kDevelopment = true;
#else
constexpr bool kDevelopment = false;
#endif

// Diagnostic line; compiled out of release builds.
template <typename... Args>
void Dev([[maybe_unused]] const Args&... args) {
    if constexpr (kDevelopment) Write(LogLevel::Dev, Concat(args...));
}

}  // namespace log
}  // namespace engine
