/*
 * Looks up a pause menu caption from a fixed table of English and Russian pairs. The enum value,
 * cast to an index, selects the row, and PickByLanguage chooses between its two texts. The views
 * returned point at string literals, so they stay valid for the whole run.
 */
#include "game/settings/menu_text.hpp"

#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

struct MenuTextEntry {
    std::string_view english;
    std::string_view russian;
};

// In MenuText order.
constexpr MenuTextEntry kMenuTexts[] = {
    {"physics step, seconds\n(smaller is more precise and slower)",
     "шаг физики, секунды\n(меньше - точнее и медленнее)"},
    {"Opponent has a soul", "У оппонента есть душа"},
    {"Joystick stays in place", "Джойстик на месте"},
    {"Music track", "Музыкальный трек"},
    {"Language", "Язык"},
    {"English", "Русский"},
    {"Terms of Use", "Пользовательское соглашение"},
    {"Privacy Policy", "Политика конфиденциальности"},
    {"Twitter", "Twitter"},
    {"Blog", "Блог"},
    {"Community Chat", "Чат сообщества"},
    {"Try ZUV, our third game!", "Попробуйте ZUV, нашу третью игру!"},
    {"Reset All Agreements and Quit", "Сбросить все соглашения и выйти"},
    {"Cloud Save", "Облачное сохранение"},
    {"needs the ad service, which this version does not have",
     "нужен рекламный сервис, которого нет в этой версии"},
    {"needs the cloud save service, which this version does not have",
     "нужно облачное сохранение, которого нет в этой версии"},
    {"always shown in this version", "в этой версии показываются всегда"},
    {"version {version}", "версия {version}"},
};
// Catches a row added or dropped without its enumerator. It compares counts only, so two swapped
// rows still compile and show each other's text.
static_assert(std::size(kMenuTexts) == static_cast<size_t>(MenuText::Count));

}  // namespace

std::string_view MenuTextOf(MenuText text, std::string_view language) {
    const auto index = static_cast<size_t>(text);
    // Count itself, or a number cast from outside the enum, gives an empty view instead of a read
    // past the table.
    if (index >= std::size(kMenuTexts)) return {};
    return PickByLanguage(kMenuTexts[index].english, kMenuTexts[index].russian, language);
}

}  // namespace Brawlmere
