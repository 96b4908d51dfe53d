#pragma once
// file:// URLs of local files: made from an absolute path, and read back to one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// file:///... for an absolute path, percent-encoded.
std::string FileUrl(const std::filesystem::path& absolutePath);

// The absolute path a file:///path (or file://localhost/path) URL names, percent-decoded; nullopt
// (and *why) for another shape: another host, a query or fragment, a character that should have
// been encoded, an encoded NUL, or a "." or ".." segment, so the path means what it says.
std::optional<std::filesystem::path> FileUrlPath(std::string_view url, std::string* why = nullptr);

}  // namespace engine
