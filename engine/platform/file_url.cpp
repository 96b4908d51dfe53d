/*
 * Turns absolute paths into file URLs and back, strict in what it reads and cautious in what it
 * writes. FileUrl escapes every byte that is not plain or a slash. FileUrlPath strips the scheme
 * and host, passes the rest to Decode, and judges the segments only on the decoded path. A refusal
 * returns nullopt and leaves its reason in the caller's string when one was given.
 */
#include "engine/platform/file_url.hpp"

#include <cstdio>

namespace engine {
namespace {

bool Fail(std::string* why, const char* message) {
    if (why) *why = message;
    return false;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only the text is lowered, so the prefix must be given in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

bool IsPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Characters a path may carry unencoded (RFC 3986 pchar and "/").
bool IsPathCharacter(char c) {
    if (IsPlain(c) || c == '/') return true;
    // The percent sign passes here; Decode then checks the two digits behind it.
    for (char allowed : std::string_view("!$&'()*+,;=:@%"))
        if (c == allowed) return true;
    return false;
}

std::optional<std::string> Decode(std::string_view encoded, std::string* why) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '?' || c == '#') {
            Fail(why, "a file URL may not carry a query or a fragment");
            return std::nullopt;
        }
        if (!IsPathCharacter(c)) {
            Fail(why, "the file URL holds a character that must be percent-encoded");
            return std::nullopt;
        }
        if (c != '%') {
            out += c;
            continue;
        }
        // Both digits must lie inside the text: in /a%2 the sign is at index 2 and the size is 4,
        // so 4 < 4 fails and high becomes -1.
        const int high = i + 2 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(encoded[i + 2]) : -1;
        if (low < 0) {
            Fail(why, "a % in the file URL is not followed by two hex digits");
            return std::nullopt;
        }
        const char decoded = static_cast<char>(high * 16 + low);
        if (decoded == '\0') {
            Fail(why, "the file URL encodes a NUL character");
            return std::nullopt;
        }
        out += decoded;
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return out;
}

}  // namespace

std::string FileUrl(const std::filesystem::path& absolutePath) {
    std::string url = "file://";
    for (const char c : absolutePath.generic_string()) {
        if (IsPlain(c) || c == '/') {
            url += c;
        } else {
            // Room for the sign, two digits and the terminator. The unsigned cast keeps a byte
            // such as 0xC3 from widening to FFFFFFC3 where char is signed.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            url += escaped;
        }
    }
    return url;
}

std::optional<std::filesystem::path> FileUrlPath(std::string_view url, std::string* why) {
    std::string_view encoded;
    if (StartsWithIgnoringCase(url, "file:///")) {
        encoded = url.substr(7);
    } else if (StartsWithIgnoringCase(url, "file://localhost/")) {
        encoded = url.substr(16);
    } else {
        Fail(why, "a file URL must be file:///absolute/path");
        return std::nullopt;
    }
    const auto decoded = Decode(encoded, why);
    if (!decoded) return std::nullopt;
    const std::filesystem::path path(*decoded);
    // Checked after decoding, so %2e%2e is refused just like a plain pair of dots.
    for (const auto& part : path.relative_path())
        if (part == "." || part == "..") {
            Fail(why, "the file URL's path holds a . or .. segment");
            return std::nullopt;
        }
    if (!path.has_filename()) {
        Fail(why, "the file URL names a folder");
        return std::nullopt;
    }
    return path;
}

}  // namespace engine
