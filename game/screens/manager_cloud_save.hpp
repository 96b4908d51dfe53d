#pragma once
// The cloud panel's behaviour: opens over the pause menu, checks the cloud at once (Load is
// offered only when a save is there), saves and loads through the host's GameSaveManager, lists
// the saves found with what they hold (the picker), asks before a save replaces a copy this
// machine has not seen, and asks for a restart after a load. While an operation runs the tap
// blocker and the progress animation show; every outcome hides them and leaves a short message.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/settings/cloud_text.hpp"
#include "game/state/game_save_manager.hpp"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Brawlmere {

class ConfirmDialog;

class ManagerCloudSave : public engine::Component {
public:
    engine::Handle<engine::GameObject> SaveManagerUI;
    engine::Handle<engine::GameObject> SaveLoadTapBlocker;
    engine::Handle<engine::GameObject> SavingLoadingAnimation;
    engine::Handle<engine::Button> saveToCloud;
    engine::Handle<engine::Button> loadFromCloud;
    engine::Handle<engine::Button> checkButton;
    engine::Handle<engine::Button> pickButton;
    engine::Handle<engine::InputField> folderField;
    engine::Handle<engine::GameObject> picker;
    engine::Handle<engine::Text> pickerTitle;
    std::vector<engine::Handle<engine::Button>> pickerRows;
    // The texts that change with what the cloud says, rewritten while the panel shows.
    engine::Handle<engine::Text> whereText;
    engine::Handle<engine::Text> statusText;
    std::vector<engine::Handle<engine::Text>> rowTexts;
    engine::Handle<ConfirmDialog> conflictDialog;
    engine::Handle<engine::GameObject> restartNotice;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The panel opens (the pause menu's Cloud Save) and checks the cloud.
    void Open();
    void Close();
    void ConnectToCloudService();
    void SaveToCloud();
    void LoadFromCloud();
    // The picker: the saves the last check found.
    void ShowCloudSaveUI();
    void LoadSelected(std::size_t row);
    // The folder typed in the field becomes the cloud.
    void UseFolder();
    void QuitForRestart();
    void HideRestartNotice();

    // What the panel says now, in `language`.
    std::string WhereText(std::string_view language) const;
    std::string StatusText(std::string_view language) const;
    std::string RowText(std::size_t row, std::string_view language) const;
    bool busy() const { return busy_; }
    const CloudCheck& lastCheck() const { return check_; }

private:
    GameSaveManager* Saves() const;
    void Busy(bool blockTaps);
    void Idle();
    void Show(CloudText message);
    void ShowFailure(const CloudOutcome& outcome);
    void Checked(const CloudOutcome& outcome);
    void Saved(const CloudOutcome& outcome);
    void LoadedFromCloud(const CloudOutcome& outcome);
    void RefreshButtons();

    bool busy_ = false;
    bool hasMessage_ = false;
    CloudText message_ = CloudText::NoSave;
    CloudCheck check_;
    std::optional<CloudSaveCandidate> conflictCopy_;
};

// A save as the picker shows it: "123 souls, 14 unlocks, 1 h 2 min of play, saved … on …".
std::string DescribeCloudSave(const CloudSaveCandidate& save, std::string_view language);

}  // namespace Brawlmere
