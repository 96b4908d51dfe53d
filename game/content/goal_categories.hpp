#pragma once
// The six kinds of record a goal can be, in the order an unlock handles them, with the words the
// goal line and the unlock banner show for each.
#include <array>
#include <string>
#include <string_view>

namespace Brawlmere {

enum class GoalCategory { Weapon, Pose, Skin, Arena, Gem, Material };

inline constexpr int kGoalCategoryCount = 6;

struct GoalCategoryWords {
    GoalCategory category;
    std::string_view englishWord;
    std::string_view russianWord;
    std::string_view englishHeading;
    std::string_view russianHeading;
};

const GoalCategoryWords& GoalCategoryText(GoalCategory category);

// The category word in `language`; empty for a language the catalogue has no names in.
std::string_view GoalCategoryWord(GoalCategory category, std::string_view language);
// The unlock banner's heading; empty (no banner) for any other language.
std::string_view GoalCategoryHeading(GoalCategory category, std::string_view language);

// The HUD's goal line for a goal of `price` souls named `name` in category word `group`; empty
// without a goal (goalId < 0).
std::string GoalLineText(int goalId, int price, std::string_view name, std::string_view group,
                         std::string_view language);

}  // namespace Brawlmere
