/*
 * Finds a caption by using the enum value as the row number in a table of English and Russian
 * texts, and leaves the choice between the two to PickByLanguage.
 */
#include "game/settings/screen_texts.hpp"

#include <array>

#include "game/settings/languages.hpp"

namespace Brawlmere {

namespace {

struct ScreenTextEntry {
    std::string_view english;
    std::string_view russian;
};

// Rows must stand in ScreenText's order. Unlock and UnlockNow share their words but need a row
// each, or the captions after them shift by one.
constexpr std::array<ScreenTextEntry, static_cast<size_t>(ScreenText::Count)> kTexts{{
    {"Play", "Играть"},
    {"Sandbox", "Песочница"},
    {"NEW", "НОВОЕ"},
    {"Customize", "Персонаж"},
    {"Goals", "Цели"},
    {"Choose your next goal", "Выберите следующую цель"},
    {"Tap a locked thing to make it your goal, or unlock it at once when you have the souls",
     "Нажмите на закрытый предмет, чтобы сделать его целью, или откройте его сразу, если хватает "
     "душ"},
    {"Unlock", "Открыть"},
    {"Unlock", "Открыть"},
    {"Owned", "Открыто"},
    {"Close", "Закрыть"},
    {"Arena", "Арена"},
    {"Random", "Случайная"},
    {"up to 24 letters", "не больше 24 букв"},
    {"Souls", "Души"},
    {"‹", "‹"},
    {"›", "›"},
    {"Hide", "Скрыть"},
    {"Show", "Показать"},
    {"Punch", "Удар"},
    {"Kick", "Пинок"},
}};

}  // namespace

std::string_view ScreenTextOf(ScreenText text, std::string_view language) {
    const auto index = static_cast<size_t>(text);
    // Count itself ends here too, and a negative value becomes a huge index in the cast.
    if (index >= kTexts.size()) return {};
    return PickByLanguage(kTexts[index].english, kTexts[index].russian, language);
}

}  // namespace Brawlmere
