#include "engine/platform/system_language.hpp"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool IsCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

}  // namespace

std::string_view LocaleLanguageCode(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string SystemLanguageName() {
    // The locale for messages, with the C library's precedence: LC_ALL, LC_MESSAGES, LANG.
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(name);
        if (!locale.empty()) break;
    }
    if (IsCLocale(locale)) return "English";
    // As gettext does: LANGUAGE, a list of preferred languages, wins over a locale other than C.
    std::string_view code = LocaleLanguageCode(locale);
    std::string_view preferences = Variable("LANGUAGE");
    while (!preferences.empty()) {
        const std::string_view first = preferences.substr(0, preferences.find(':'));
        if (!first.empty()) {
            code = LocaleLanguageCode(first);
            break;
        }
        preferences.remove_prefix(1);
    }
    constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"ru", "Russian"}, {"uk", "Ukrainian"}, {"be", "Belarusian"},
        {"de", "German"},  {"fr", "French"},    {"es", "Spanish"}};
    for (const auto& [known, name] : kNames)
        if (code == known) return name;
    return "English";
}

}  // namespace engine
