#pragma once
// The goal selection screen: the whole catalogue as buttons, first every locked record with its
// price, then every owned one. Tapping a locked record makes it the goal; its "unlock now"
// control unlocks it at once when the souls suffice. Rebuilt whenever it opens, after every
// unlock made on it and when the language changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/scroll_grid.hpp"
#include "engine/ui/text.hpp"
#include "game/content/content_records.hpp"
#include "game/content/goal_categories.hpp"

namespace Brawlmere {

class GoalSelectionUI : public engine::Component {
public:
    // Which catalogue list a button belongs to.
    enum class UnlockType { item = 0, skin = 1, pose = 2, material = 3, gem = 4, arena = 5 };

    engine::Handle<engine::ScrollGrid> scroll;  // holds the buttons (the content panel)
    engine::Handle<engine::Text> soulsAmount;
    engine::Handle<engine::Text> pageLabel;     // "2 / 5": which page of the list shows
    engine::Handle<engine::Text> soulsMessage;  // how far the souls are from the goal
    std::vector<engine::Handle<engine::GameObject>> createdButtons;

    void BuildButtons();
    void CreateButton(int id, const std::string& name, const PictureRef& sprite, int price,
                      UnlockType unlockType);

    static GoalCategory CategoryOf(UnlockType type);
    // The line under the list: how many souls the goal still needs, or that it can be unlocked;
    // empty without a goal (everything owned).
    static std::string SoulsMessage(int goalPrice, int souls, std::string_view goalName,
                                    std::string_view language);
    static std::string PageText(int page, int pages);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ChooseGoal(engine::GameObject& button, int id, UnlockType type);
    void UnlockNow(int id, UnlockType type, int price);
    static void ShowBorder(engine::GameObject& button, bool shown);

    std::string builtLanguage_;
    float antsPhase_ = 0.0f;
};

}  // namespace Brawlmere
