#pragma once
// The texts of the house-ad cards and of the pause menu's watch-ad control, in both languages.
// "{n}", "{name}", "{group}", "{price}" and "{souls}" stand for numbers and names filled in.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brawlmere {

enum class AdText {
    Badge,
    Close,
    CloseIn,
    RewardIn,
    ClosingPaysNothing,
    Finished,
    SoulsReward,
    SandboxTitle,
    SandboxText,
    TrySandbox,
    GoalTitle,
    GoalText,
    Open,
    ZuvText,
    VideoStarting,
    VideoLoading,
    VideoReady,
    VideoNone,
    VideoShowFailed,
    VideoWatched,
    Count
};

std::string_view AdTextOf(AdText text, std::string_view language);

// The text with each {key} replaced by its value.
std::string FillAdText(AdText text, std::string_view language,
                       const std::vector<std::pair<std::string_view, std::string>>& values);

}  // namespace Brawlmere
