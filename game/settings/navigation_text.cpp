/*
 * Looks up navigation captions and questions in a table indexed by NavigationText, then picks the
 * English or Russian column.
 */
#include "game/settings/navigation_text.hpp"

#include <iterator>

#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

struct NavigationTextEntry {
    std::string_view english;
    std::string_view russian;
};

// In NavigationText order.
constexpr NavigationTextEntry kNavigationTexts[] = {
    {"Main Menu", "Главное меню"},
    {"Back", "Назад"},
    {"Cancel", "Отмена"},
    {"Quit the game?", "Выйти из игры?"},
    {"Drop", "Сбросить"},
    {"Drop the goal {goal} and draw another one?", "Сбросить цель {goal} и выбрать другую?"},
};
// Checks the number of rows only: two swapped rows still compile and show each other's text.
static_assert(std::size(kNavigationTexts) == static_cast<size_t>(NavigationText::Count));

}  // namespace

std::string_view NavigationTextOf(NavigationText text, std::string_view language) {
    const auto index = static_cast<size_t>(text);
    // Count itself, 6, is refused here too and gives an empty text.
    if (index >= std::size(kNavigationTexts)) return {};
    return PickByLanguage(kNavigationTexts[index].english, kNavigationTexts[index].russian,
                          language);
}

// Fills the goal into a copy of the table text: "Win" gives "Drop the goal Win and draw another
// one?".
std::string DropGoalQuestion(std::string_view goal, std::string_view language) {
    std::string text(NavigationTextOf(NavigationText::DropGoalQuestion, language));
    constexpr std::string_view field = "{goal}";
    if (const auto at = text.find(field); at != std::string::npos)
        text.replace(at, field.size(), goal);
    return text;
}

}  // namespace Brawlmere
