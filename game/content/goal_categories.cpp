/*
 * Supplies the words shown for each goal category and puts together the goal line. The word and
 * heading functions fetch a table row and let Pick choose the language, while GoalLineText takes
 * its name and group ready-made from the caller.
 */
#include "game/content/goal_categories.hpp"

#include "game/settings/languages.hpp"

namespace Brawlmere {

namespace {

// Rows must stand in GoalCategory order, because GoalCategoryText indexes by the category's number
// and does not look at the `category` field.
constexpr std::array<GoalCategoryWords, kGoalCategoryCount> kCategories{{
    {GoalCategory::Weapon, "Weapon", "Оружие", "YOU'VE UNLOCKED NEW WEAPON",
     "ВЫ ОТКРЫЛИ НОВОЕ ОРУЖИЕ"},
    {GoalCategory::Pose, "Pose", "Поза", "YOU'VE UNLOCKED NEW POSE", "ВЫ ОТКРЫЛИ НОВУЮ ПОЗУ"},
    {GoalCategory::Skin, "Clothes", "Одежда", "YOU'VE UNLOCKED NEW SKIN",
     "ВЫ ОТКРЫЛИ НОВУЮ ОДЕЖДУ"},
    {GoalCategory::Arena, "Arena", "Арена", "YOU'VE UNLOCKED NEW ARENA", "ВЫ ОТКРЫЛИ НОВУЮ АРЕНУ"},
    {GoalCategory::Gem, "Gem", "Камень", "YOU'VE UNLOCKED NEW GEM", "ВЫ ОТКРЫЛИ НОВЫЙ КАМЕНЬ"},
    {GoalCategory::Material, "Material", "Материал", "YOU'VE UNLOCKED NEW MATERIAL",
     "ВЫ ОТКРЫЛИ НОВЫЙ МАТЕРИАЛ"},
}};

std::string_view Pick(std::string_view english, std::string_view russian,
                      std::string_view language) {
    if (language == kEnglish) return english;
    if (language == kRussian) return russian;
    return {};
}

}  // namespace

const GoalCategoryWords& GoalCategoryText(GoalCategory category) {
    return kCategories[static_cast<size_t>(category)];
}

std::string_view GoalCategoryWord(GoalCategory category, std::string_view language) {
    const auto& c = GoalCategoryText(category);
    return Pick(c.englishWord, c.russianWord, language);
}

std::string_view GoalCategoryHeading(GoalCategory category, std::string_view language) {
    const auto& c = GoalCategoryText(category);
    return Pick(c.englishHeading, c.russianHeading, language);
}

std::string GoalLineText(int goalId, int price, std::string_view name, std::string_view group,
                         std::string_view language) {
    if (goalId < 0) return {};
    // Price 150, name Kunaidur and group Weapon give "Next unlock for 150 souls: Kunaidur
    // (Weapon)". A language that IsRussian rejects gets the English wording here, where Pick may
    // return nothing.
    std::string line(IsRussian(language) ? "Следующее открытие за " : "Next unlock for ");
    line += std::to_string(price);
    line += IsRussian(language) ? " душ: " : " souls: ";
    line.append(name).append(" (").append(group).append(")");
    return line;
}

}  // namespace Brawlmere
