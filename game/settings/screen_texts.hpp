#pragma once
// Captions of the menu and the progression screens that the numbered word table has no entry
// for (the table keeps the numbering scene data refers to, so these stand apart from it).
#include <string_view>

namespace Brawlmere {

enum class ScreenText {
    Play,
    Sandbox,
    NewBadge,
    Customize,
    Goals,
    GoalsHeading,
    GoalsHint,
    Unlock,
    UnlockNow,
    Owned,
    Close,
    Arena,
    RandomArena,
    NameLimit,
    Souls,
    Previous,
    Next,
    HideShop,
    ShowShop,
    Punch,  // a charged gem's melee controls
    Kick,
    Count
};

std::string_view ScreenTextOf(ScreenText text, std::string_view language);

}  // namespace Brawlmere
