#pragma once
#include <string>
#include <string_view>

namespace engine {

// English name of the device's language ("Russian", "English", ...), from the locale settings:
// the first of LC_ALL, LC_MESSAGES and LANG that is set names the locale; when that is not the C
// locale, the first entry of LANGUAGE (gettext's list of preferences) comes before it. English
// for the C locale, for nothing set and for languages this list does not name.
std::string SystemLanguageName();

// The language part of a locale name: "ru" of "ru_RU.UTF-8", "sr" of "sr@latin".
std::string_view LocaleLanguageCode(std::string_view locale);

}  // namespace engine
