/*
 * Filters links before they reach the player's browser. Open sends a file: URL to AllowedFile,
 * which tests the file on disk against folders_ and files_, and any other URL to IsAllowed, which
 * looks at the text alone. Either one accepts the link or gives a reason that Open logs.
 * AllowFilesUnder and AllowFile fill the two lists with resolved paths, so they must run before a
 * file link can open. The handler sees a URL after these checks have passed, and opened_ grows
 * only when the handler returns true.
 */
#include "engine/platform/url_opener.hpp"

#include <SDL.h>

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/file_url.hpp"

namespace engine {
namespace {

// Counted in bytes. The messages in AllowedFile and IsAllowed spell the number out, so they have
// to change with it.
constexpr std::size_t kMaxLength = 8192;

// Plain ASCII ranges do not depend on the locale, and they take a negative char, which
// std::isalpha does not.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// RFC 3986's unreserved and reserved characters; everything else must be percent-encoded.
bool IsUrlCharacter(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    // '%' is let through here because IsAllowed itself checks that two hex digits follow it.
    for (char allowed : std::string_view("-._~:/?#[]@!$&'()*+,;=%"))
        if (c == allowed) return true;
    return false;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The URL as it may appear in a log line: printable ASCII, bounded.
std::string Printable(std::string_view url) {
    // Counts input bytes. An escaped byte takes four characters, so the result can reach 803 with
    // the dots.
    constexpr std::size_t kShown = 200;
    std::string out;
    for (char c : url.substr(0, kShown)) {
        // Without the cast a byte such as 0xC3 could be negative, and %02X would print it as
        // FFFFFFC3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // A newline becomes \x0A, so a refused link cannot break the log line in two.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    if (url.size() > kShown) out += "...";
    return out;
}

// Returns false in every case, so a check can refuse and explain in one statement. A null `why`
// drops the message.
bool Fail(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}

// Five digits at most keep the value at 99999 or below, so it cannot overflow before the range
// test. "00080" passes as 80; "70000" fails.
bool IsValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

// The empty test comes first because front() needs a character. Underscores and a trailing dot are
// accepted.
bool IsValidHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    if (host.find("..") != std::string_view::npos) return false;
    for (char c : host)
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '_') return false;
    return true;
}

bool IsValidIpv6Literal(std::string_view inside) {
    if (inside.size() < 2) return false;  // "::" at the least
    for (char c : inside)
        if (!IsHex(c) && c != ':' && c != '.') return false;
    return inside.find(':') != std::string_view::npos;
}

bool IsFileScheme(std::string_view url) {
    // The colon belongs to the match, so "files" is not taken for the scheme, while "FILE:" in
    // capitals is.
    return url.size() >= 5 && EqualsIgnoringCase(url.substr(0, 5), "file:");
}

// The path with every link and dot resolved, when it exists.
std::optional<std::filesystem::path> Resolved(const std::filesystem::path& path) {
    std::error_code ec;
    // canonical fails on a path that does not exist; the error_code form turns that into nullopt
    // instead of an exception.
    std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec) return std::nullopt;
    return resolved;
}

// Whether `path` lies inside `folder`, both resolved: compared part by part, so "/data-other"
// is not inside "/data".
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    // Something must be left after the folder's parts: "/data/a.html" leaves "a.html" for the
    // folder "/data", while "/data" itself leaves nothing and is not inside.
    return p != path.end();
}

bool OpenWithSystemBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::Error("could not open ", url, " in the browser: ", SDL_GetError());
    return false;
}

}  // namespace

UrlOpener::UrlOpener() : handler_(OpenWithSystemBrowser) {}

UrlOpener::UrlOpener(Handler handler) : handler_(std::move(handler)) {}

UrlOpener UrlOpener::Recording() {
    return UrlOpener([](const std::string& url) {
        log::Info("not opening ", url, " (no browser in this run)");
        // Reporting success makes Open add the URL to opened_, as it would after a real launch.
        return true;
    });
}

void UrlOpener::AllowFilesUnder(const std::filesystem::path& folder) {
    std::error_code ec;
    // Resolved once, here. AllowedFile compares resolved paths, so a folder stored with a link in
    // it would match none of its files.
    const auto resolved = Resolved(folder);
    if (!resolved || !std::filesystem::is_directory(*resolved, ec)) {
        log::Warning("links to files in ", folder.string(), " stay closed: it is not a folder");
        return;
    }
    folders_.push_back(*resolved);
}

bool UrlOpener::IsDocument(const std::filesystem::path& file) {
    // Only the last extension counts: "a.html.sh" gives ".sh" and is refused, "A.PDF" is accepted
    // after lowering.
    std::string extension = file.extension().string();
    for (char& c : extension) c = Lower(c);
    return extension == ".html" || extension == ".htm" || extension == ".txt" ||
           extension == ".pdf";
}

void UrlOpener::AllowFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto resolved = Resolved(file);
    // The tests run on the link's target, so a link named like a document does not admit a file of
    // another kind.
    if (!resolved || !std::filesystem::is_regular_file(*resolved, ec) || !IsDocument(*resolved)) {
        log::Warning("the link to ", file.string(), " stays closed: it is not a document");
        return;
    }
    files_.push_back(*resolved);
}

std::optional<std::filesystem::path> UrlOpener::AllowedFile(std::string_view url,
                                                            std::string* why) const {
    if (url.size() > kMaxLength) {
        Fail(why, "the URL is longer than 8192 characters");
        return std::nullopt;
    }
    const auto path = FileUrlPath(url, why);
    if (!path) return std::nullopt;
    // From here on only the resolved path is tested and returned. A link notes.txt that points at
    // run.sh is judged as run.sh.
    const auto resolved = Resolved(*path);
    if (!resolved) {
        Fail(why, "no such file");
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*resolved, ec)) {
        Fail(why, "not a regular file");
        return std::nullopt;
    }
    if (!IsDocument(*resolved)) {
        Fail(why, "not a document (.html, .htm, .txt or .pdf)");
        return std::nullopt;
    }
    // A file from AllowFile needs an exact match and may lie outside every allowed folder.
    for (const auto& file : files_)
        if (*resolved == file) return resolved;
    for (const auto& folder : folders_)
        if (IsInside(*resolved, folder)) return resolved;
    Fail(why, "only the game's own documents are opened from the disk");
    return std::nullopt;
}

bool UrlOpener::IsAllowed(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "the URL is empty");
    if (url.size() > kMaxLength) return Fail(why, "the URL is longer than 8192 characters");
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!IsUrlCharacter(url[i]))
            return Fail(why, "character " + std::to_string(i + 1) + " may not appear in a URL");
        // The length test comes before the two reads. "%41" at the very end passes, "%4" is
        // refused without reading past the text.
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
            return Fail(why, "a % at character " + std::to_string(i + 1) +
                                 " is not followed by two hex digits");
    }
    const std::size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon);
    if (colon == std::string_view::npos ||
        !(EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")))
        return Fail(why, "only http and https links are opened");
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return Fail(why, "no // after the scheme");
    rest.remove_prefix(2);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return Fail(why, "links with a user name or password are not opened");

    std::string_view host = authority, port;
    // A bracketed address has colons of its own, so the port is looked for only after ']':
    // "[::1]:80" gives the address "::1" and the port "80".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || !IsValidIpv6Literal(authority.substr(1, close - 1)))
            return Fail(why, "the IPv6 address is malformed");
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Fail(why, "unexpected text after the IPv6 address");
            port = after.substr(1);
            if (!IsValidPort(port)) return Fail(why, "the port is not a number from 1 to 65535");
        }
    } else {
        // The first colon ends the host. "a:1:2" leaves the port "1:2", which is refused, as is
        // the empty port of "a:".
        const std::size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        if (portColon != std::string_view::npos) {
            port = authority.substr(portColon + 1);
            if (!IsValidPort(port)) return Fail(why, "the port is not a number from 1 to 65535");
        }
        if (host.empty()) return Fail(why, "the URL names no host");
        if (!IsValidHostName(host)) return Fail(why, "the host name is malformed");
    }
    // The authority was checked above; only the path, query and fragment can still hold brackets
    // that IsUrlCharacter let through.
    if (rest.substr(authority.size()).find_first_of("[]") != std::string_view::npos)
        return Fail(why, "[ and ] belong only around an IPv6 address");
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    std::string why;
    std::string copy;
    if (IsFileScheme(url)) {
        // The browser gets the file that was checked, not the spelling that led to it.
        if (const auto file = AllowedFile(url, &why)) copy = FileUrl(*file);
    } else if (IsAllowed(url, &why)) {
        copy = url;
    }
    // An empty copy is the sign of refusal: it is filled only when a check passed, and IsAllowed
    // refuses an empty URL.
    if (copy.empty()) {
        log::Warning("not opening the link \"", Printable(url), "\": ", why);
        return false;
    }
    // A Handler can be an empty std::function, and calling one throws.
    if (!handler_) {
        log::Error("not opening ", copy, ": this run has no way to open links");
        return false;
    }
    if (!handler_(copy)) return false;
    // Moved only after the handler has returned, since the handler reads the same string.
    opened_.push_back(std::move(copy));
    return true;
}

}  // namespace engine
