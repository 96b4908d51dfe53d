/*
 * Maps the first locale variable that is set and not empty to an English language name, falling
 * back to English.
 */
#include "engine/platform/system_language.hpp"

#include <cstdlib>
#include <string_view>

namespace engine {

std::string SystemLanguageName() {
    // The same precedence as the C library: LC_ALL, LC_MESSAGES, LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        const std::string_view v(value);
        if (v == "C" || v == "POSIX") return "English";
        // "de_AT.UTF-8" gives "de". A code not listed here ends the search with English; the
        // remaining variables are not consulted.
        const std::string_view code = v.substr(0, 2);
        if (code == "ru") return "Russian";
        if (code == "uk") return "Ukrainian";
        if (code == "be") return "Belarusian";
        if (code == "de") return "German";
        if (code == "fr") return "French";
        if (code == "es") return "Spanish";
        return "English";
    }
    return "English";
}

}  // namespace engine
