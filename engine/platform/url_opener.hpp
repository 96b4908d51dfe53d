#pragma once
// Opens web pages (store page, privacy policy, the developer's site) in the player's browser.
// Only http and https URLs of a plain, well-formed shape get through: anything else (file:,
// javascript:, custom schemes, stray spaces or control characters) is refused with a log line.
// Headless runs and tests give it a handler that records instead of launching a browser.
#include <functional>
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

    // Whether a URL may be opened; *why says what is wrong with it.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);

private:
    Handler handler_;
    std::vector<std::string> opened_;
};

}  // namespace engine
