#pragma once
// Opens pages (store page, privacy policy, the developer's site) in the player's browser.
// http and https URLs of a plain, well-formed shape get through, and file:// URLs of the local
// documents it was told about: a regular .html, .htm, .txt or .pdf file inside a folder given
// to AllowFilesUnder (the shipped data folder) or given to AllowFile (one the player configured).
// A file URL is checked on the disk at every Open: its path, with every symbolic link resolved,
// must be such a file, so ".." tricks, links leading out, folders, devices, pipes and anything a
// desktop would run (scripts, .desktop files) are refused; the browser is handed the resolved
// file. Anything else (javascript:, custom schemes, other hosts, stray
// spaces or control characters) is refused with a log line. Headless runs and tests give it a
// handler that records instead of launching a browser.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.hpp"

namespace engine {

class UrlOpener : public Service {
public:
    // Receives a validated URL; returns whether it was opened, logging its own failures.
    using Handler = std::function<bool(const std::string& url)>;

    // The system browser, through SDL_OpenURL.
    UrlOpener();
    explicit UrlOpener(Handler handler);
    // Records and logs the URLs without opening anything.
    static UrlOpener Recording();

    // False when the URL is refused or the handler could not open it (both logged).
    bool Open(std::string_view url);

    // Every URL the handler opened (or recorded), in order.
    const std::vector<std::string>& opened() const { return opened_; }

    // Regular files inside this folder, at any depth, may be opened as file:// URLs. A folder
    // that does not exist is ignored (logged).
    void AllowFilesUnder(const std::filesystem::path& folder);
    // This one regular file may be opened as a file:// URL. A missing file is ignored (logged).
    void AllowFile(const std::filesystem::path& file);

    // Whether a local file is of a kind opened as a document (.html, .htm, .txt, .pdf).
    static bool IsDocument(const std::filesystem::path& file);

    // Whether a web link may be opened (http and https only); *why says what is wrong with it.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);
    // The file a file:// URL may open: the URL's path with its links resolved, when that is a
    // regular file this opener was allowed; nullopt and *why otherwise.
    std::optional<std::filesystem::path> AllowedFile(std::string_view url,
                                                     std::string* why = nullptr) const;

private:
    Handler handler_;
    std::vector<std::string> opened_;
    // Resolved paths (no links, no dots) of the allowed folders and files.
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::path> files_;
};

}  // namespace engine
