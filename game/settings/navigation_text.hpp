#pragma once
// Texts of the ways between screens that the word table has no entry for: the pause menu's way
// back to the main menu, the customization screen's Back, and the questions asked before the game
// quits or a goal is dropped.
#include <string>
#include <string_view>

namespace Brawlmere {

enum class NavigationText {
    MainMenu,
    Back,
    Cancel,
    QuitQuestion,
    DropGoal,
    DropGoalQuestion,  // "{goal}" stands for the goal's name and category
    Count
};

std::string_view NavigationTextOf(NavigationText text, std::string_view language);

// The question asked before the goal `goal` (its name and category, as the HUD shows them) is
// dropped for another one.
std::string DropGoalQuestion(std::string_view goal, std::string_view language);

}  // namespace Brawlmere
