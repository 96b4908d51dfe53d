#pragma once
// The languages the game speaks and the rule every text follows: Russian when the language is
// "Russian", English for anything else (a stored value the game does not know included).
#include <array>
#include <string_view>

namespace Brawlmere {

inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kRussian = "Russian";

// The localization list the pause menu cycles through, in this order.
inline constexpr std::array<std::string_view, 2> kGameLanguages{kEnglish, kRussian};

constexpr bool IsRussian(std::string_view language) {
    return language == kRussian;
}

constexpr std::string_view PickByLanguage(std::string_view english, std::string_view russian,
                                          std::string_view language) {
    return IsRussian(language) ? russian : english;
}

// The language at first start, from the English name of the system language.
constexpr std::string_view FirstStartLanguage(std::string_view systemLanguageName) {
    return IsRussian(systemLanguageName) ? kRussian : kEnglish;
}

}  // namespace Brawlmere
