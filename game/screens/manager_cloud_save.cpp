/*
 * Turns the panel's buttons into cloud operations that report back through callbacks. An operation
 * refuses to start while busy_ is set, calls Busy, hands the work to GameSaveManager and ends in
 * Checked, Saved or LoadedFromCloud, which call Idle and choose a message or close the panel.
 * check_ holds the last check's result, and the buttons, picker rows and row texts are all derived
 * from it. The texts are not pushed by the operations: LateUpdate rebuilds them from the current
 * state and language while the panel is visible.
 */
#include "game/screens/manager_cloud_save.hpp"

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/manager_user_interface.hpp"
#include "game/screens/confirm_dialog.hpp"
#include "game/settings/cloud_account.hpp"
#include "game/settings/game_settings.hpp"
#include "game/settings/localization.hpp"

namespace Brawlmere {
namespace {

// Replaces the first occurrence and no more, and returns the text unchanged when the key is
// absent, so a translation may leave a placeholder out. "{n} souls" with 123 gives "123 souls".
std::string Replace(std::string text, std::string_view key, std::string_view value) {
    if (const auto at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), value);
    return text;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// An unreadable save gets its name and a notice, as its counts mean nothing. Play time and saving
// time come from the metadata and are left out when a save has none.
std::string DescribeCloudSave(const CloudSaveCandidate& save, std::string_view language) {
    const auto text = [&](CloudText t) { return std::string(CloudTextOf(t, language)); };
    if (!save.readable) return save.name + ": " + text(CloudText::Unreadable);
    std::string line = Replace(text(CloudText::Souls), "{n}", std::to_string(save.souls)) + ", " +
                       Replace(text(CloudText::Unlocks), "{n}", std::to_string(save.unlocks));
    if (save.metadata) {
        // Whole minutes are split into hours and minutes, dropping the seconds: 3725 seconds make
        // 62 minutes, shown as 1 h and 2 min.
        const auto minutes = static_cast<long long>(save.metadata->playTimeSeconds / 60.0);
        line +=
            ", " + Replace(Replace(text(CloudText::PlayTime), "{h}", std::to_string(minutes / 60)),
                           "{m}", std::to_string(minutes % 60));
        std::string when = save.metadata->savedAt;
        // Takes a stamp laid out as YYYY-MM-DDTHH:MM:SS, keeps its first ten characters and the
        // five from position 11, and so drops the T and the seconds. The length check keeps substr
        // in range; a shorter stamp is shown as it is.
        if (when.size() >= 16) when = when.substr(0, 10) + " " + when.substr(11, 5) + " UTC";
        line += ", " + Replace(Replace(text(CloudText::SavedOn), "{when}", when), "{machine}",
                               save.metadata->machine);
    }
    return line;
}

void ManagerCloudSave::Awake() {
    host().Register(*this);
}

void ManagerCloudSave::OnDestroy() {
    host().Unregister(*this);
}

// Polling lets a language change or a new result appear without any notification. A text is
// assigned only when its value differs, so an unchanged panel is not rewritten each frame.
void ManagerCloudSave::LateUpdate() {
    if (!SaveManagerUI || !SaveManagerUI->activeInHierarchy()) return;
    const std::string language = Localization::CurrentLanguage(host());
    const auto set = [](const engine::Handle<engine::Text>& text, std::string value) {
        if (text && text->text != value) text->text = std::move(value);
    };
    set(whereText, WhereText(language));
    set(statusText, StatusText(language));
    for (std::size_t i = 0; i < rowTexts.size(); ++i) set(rowTexts[i], RowText(i, language));
}

GameSaveManager* ManagerCloudSave::Saves() const {
    return host().GetService<GameSaveManager>();
}

// The field is filled without notifying, so opening the panel does not count as typing. It stays
// blank unless the cloud is a folder, because another kind's location is not a path to edit.
void ManagerCloudSave::Open() {
    SetActive(SaveManagerUI, true);
    SetActive(picker, false);
    if (folderField) {
        const auto* saves = Saves();
        folderField->SetTextWithoutNotify(saves && saves->kind() == "folder" ? saves->where()
                                                                             : std::string());
    }
    ConnectToCloudService();
}

// The blocker tells the cases apart: Busy(true) raises it for saves and loads, Busy(false) leaves
// it down for a check. An open conflict question is cancelled so that it does not outlive its
// panel.
void ManagerCloudSave::Close() {
    // A save or load under way keeps the panel for its outcome; a check may be left.
    if (SaveLoadTapBlocker && SaveLoadTapBlocker->activeSelf()) return;
    if (conflictDialog) conflictDialog->Cancel();
    SetActive(SaveManagerUI, false);
}

// busy_ changes before RefreshButtons, which reads it to switch the buttons off; Idle keeps the
// same order to switch them back on.
void ManagerCloudSave::Busy(bool blockTaps) {
    busy_ = true;
    SetActive(SavingLoadingAnimation, true);
    SetActive(SaveLoadTapBlocker, blockTaps);
    RefreshButtons();
}

void ManagerCloudSave::Idle() {
    busy_ = false;
    SetActive(SavingLoadingAnimation, false);
    SetActive(SaveLoadTapBlocker, false);
    RefreshButtons();
}

void ManagerCloudSave::Show(CloudText message) {
    message_ = message;
    hasMessage_ = true;
}

// Loading needs a main save from a successful check, while the picker needs just one save of any
// sort, so a cloud holding nothing but backups offers the picker alone. cloud is false without a
// manager, which keeps the saves-> call below from running on null.
void ManagerCloudSave::RefreshButtons() {
    const auto* saves = Saves();
    const bool cloud = saves && !saves->kind().empty();
    const bool hasSave = check_.status == engine::CloudStatus::ok && check_.main();
    const bool anySave = check_.status == engine::CloudStatus::ok && !check_.saves.empty();
    if (checkButton) checkButton->interactable = cloud && !busy_;
    if (saveToCloud) saveToCloud->interactable = cloud && !busy_ && saves->isUserAuthenticated();
    if (loadFromCloud) loadFromCloud->interactable = cloud && !busy_ && hasSave;
    if (pickButton) pickButton->interactable = cloud && !busy_ && anySave;
}

// The old result is cleared before Busy refreshes the buttons, so nothing found by an earlier
// check stays on offer. The callback holds a handle, since the answer may come after this
// component is gone.
void ManagerCloudSave::ConnectToCloudService() {
    auto* saves = Saves();
    if (!saves || busy_) return;
    check_ = {};
    hasMessage_ = false;
    Busy(false);
    const engine::Handle<ManagerCloudSave> self(this);
    saves->Check([self](const CloudOutcome& outcome) {
        if (self) self->Checked(outcome);
    });
}

// The outcome's status is copied into check_ because RefreshButtons judges the result by it. Idle
// comes before the picker is redrawn, as the rows are pressable only when busy_ is false.
void ManagerCloudSave::Checked(const CloudOutcome& outcome) {
    check_ = outcome.check;
    check_.status = outcome.status;
    if (!outcome.ok()) {
        ShowFailure(outcome);
    } else {
        Show(check_.main() ? CloudText::HasSave : CloudText::NoSave);
    }
    Idle();
    if (picker && picker->activeSelf()) ShowCloudSaveUI();
}

// Having no cloud set up outranks the status: the user is told that, not that the operation
// failed. Statuses without a message of their own become Failed.
void ManagerCloudSave::ShowFailure(const CloudOutcome& outcome) {
    const auto* saves = Saves();
    if (saves && saves->kind().empty()) {
        Show(CloudText::NoCloud);
        return;
    }
    switch (outcome.status) {
        case engine::CloudStatus::unreachable:
            Show(CloudText::Unreachable);
            break;
        case engine::CloudStatus::denied:
            Show(CloudText::Denied);
            break;
        default:
            Show(CloudText::Failed);
            break;
    }
}

// isGoingToSave picks the direction of the shared AutomaticallySaveOrLoad call, so it must be set
// before it; LoadFromCloud sets it to false.
void ManagerCloudSave::SaveToCloud() {
    auto* saves = Saves();
    if (!saves || busy_) return;
    Busy(true);
    saves->isGoingToSave = true;
    const engine::Handle<ManagerCloudSave> self(this);
    saves->AutomaticallySaveOrLoad([self](const CloudOutcome& outcome) {
        if (self) self->Saved(outcome);
    });
}

// Idle runs first so that every path below, including the question, leaves the panel usable. A
// conflict without a cloud copy has nothing to describe and is treated as an ordinary failure.
void ManagerCloudSave::Saved(const CloudOutcome& outcome) {
    Idle();
    if (outcome.status == engine::CloudStatus::conflict && outcome.cloudCopy) {
        conflictCopy_ = outcome.cloudCopy;
        Show(CloudText::NothingSaved);
        if (!conflictDialog) return;
        const engine::Handle<ManagerCloudSave> self(this);
        // Copied by value because the dialog may build its question after this callback, and the
        // outcome it refers to, have ended.
        const CloudSaveCandidate copy = *outcome.cloudCopy;
        conflictDialog->Ask(
            [copy](std::string_view language) {
                return Replace(std::string(CloudTextOf(CloudText::ConflictQuestion, language)),
                               "{copy}", DescribeCloudSave(copy, language));
            },
            [self] {
                // The answer can come much later, so the component, the manager and busy_ are all
                // checked again. The retry differs from SaveToCloud by the final true, and it
                // reports to Saved too, so a further conflict asks again.
                auto* saves = self ? self->Saves() : nullptr;
                if (!saves || self->busy_) return;
                self->Busy(true);
                saves->isGoingToSave = true;
                saves->AutomaticallySaveOrLoad(
                    [self](const CloudOutcome& again) {
                        if (self) self->Saved(again);
                    },
                    true);
            });
        return;
    }
    if (!outcome.ok()) {
        ShowFailure(outcome);
        return;
    }
    Show(CloudText::Saved);
    // A successful write closes the panel; a failed one keeps it.
    SetActive(SaveManagerUI, false);
}

void ManagerCloudSave::LoadFromCloud() {
    auto* saves = Saves();
    if (!saves || busy_) return;
    Busy(true);
    saves->isGoingToSave = false;
    const engine::Handle<ManagerCloudSave> self(this);
    saves->AutomaticallySaveOrLoad([self](const CloudOutcome& outcome) {
        if (self) self->LoadedFromCloud(outcome);
    });
}

// The row is an index into check_.saves, so it is valid only against the last check. A row out of
// range or an unreadable save is ignored without a message.
void ManagerCloudSave::LoadSelected(std::size_t row) {
    auto* saves = Saves();
    if (!saves || busy_ || row >= check_.saves.size() || !check_.saves[row].readable) return;
    Busy(true);
    const engine::Handle<ManagerCloudSave> self(this);
    saves->LoadSelectedInUISaveFromCloud(check_.saves[row].name,
                                         [self](const CloudOutcome& outcome) {
                                             if (self) self->LoadedFromCloud(outcome);
                                         });
}

// A file that was fetched but could not be read as a save is told apart by its name being set
// while readable is false; other failures go to ShowFailure.
void ManagerCloudSave::LoadedFromCloud(const CloudOutcome& outcome) {
    Idle();
    if (!outcome.ok()) {
        if (outcome.status == engine::CloudStatus::notFound)
            Show(CloudText::NoSave);
        else if (outcome.status == engine::CloudStatus::failed && !outcome.loaded.name.empty() &&
                 !outcome.loaded.readable)
            Show(CloudText::NotASave);
        else
            ShowFailure(outcome);
        return;
    }
    SetActive(SaveManagerUI, false);
    SetActive(restartNotice, true);
    if (auto* roots = host().Locate<ManagerUserInterface>())
        if (roots->pleaseRestartUI) roots->pleaseRestartUI->SetActive(true);
}

// The rows are a fixed set reused for each check. With five rows and three saves, rows 0 to 2 show
// and 3 and 4 are hidden; saves beyond the last row are not listed.
void ManagerCloudSave::ShowCloudSaveUI() {
    SetActive(picker, true);
    for (std::size_t i = 0; i < pickerRows.size(); ++i) {
        if (!pickerRows[i]) continue;
        const bool shown = i < check_.saves.size();
        pickerRows[i]->gameObject().SetActive(shown);
        if (shown) pickerRows[i]->interactable = check_.saves[i].readable && !busy_;
    }
}

void ManagerCloudSave::UseFolder() {
    auto* saves = Saves();
    if (!saves || busy_ || !folderField) return;
    const std::string folder = folderField->text();
    if (folder.empty()) return;
    CloudAccount account;
    account.folder = folder;
    // Expands a leading "~/" as a shell would: "~/saves" with HOME at /home/me becomes
    // /home/me/saves. Without HOME the text is kept as typed.
    if (folder.size() > 1 && folder[0] == '~' && folder[1] == '/')
        if (const char* home = std::getenv("HOME"))
            account.folder = std::string(home) + folder.substr(1);
    std::error_code ec;
    // A relative path is resolved against the current directory and freed of "." and ".." parts,
    // so the stored folder does not depend on where the game is next started.
    account.folder = std::filesystem::absolute(account.folder, ec).lexically_normal();
    std::string why;
    saves->UseCloud(MakeCloudBackend(account, &why), why);
    if (auto* store = host().GetService<engine::PreferenceStore>())
        store->SetString(kCloudFolderKey, account.folder.string());
    engine::log::Info("cloud save: the cloud is now the folder ", account.folder.string());
    folderField->SetTextWithoutNotify(account.folder.string());
    // The check replaces the former cloud's saves, which would otherwise stay on offer under the
    // new folder.
    ConnectToCloudService();
}

void ManagerCloudSave::QuitForRestart() {
    host().Quit();
}

void ManagerCloudSave::HideRestartNotice() {
    SetActive(restartNotice, false);
}

// The kind selects the translated prefix and the location follows it; a kind other than "webdav"
// is labelled as a folder.
std::string ManagerCloudSave::WhereText(std::string_view language) const {
    const auto* saves = Saves();
    if (!saves || saves->kind().empty())
        return std::string(CloudTextOf(CloudText::NoCloud, language));
    return std::string(CloudTextOf(
               saves->kind() == "webdav" ? CloudText::WebDav : CloudText::Folder, language)) +
           saves->where();
}

// Work in progress hides the last message, and before there is any message the line is empty.
std::string ManagerCloudSave::StatusText(std::string_view language) const {
    if (busy_) return std::string(CloudTextOf(CloudText::Working, language));
    if (!hasMessage_) return {};
    return std::string(CloudTextOf(message_, language));
}

// A row past the end gives an empty text, which wipes what an earlier check left there. The backup
// mark is tested first, then anything not main is labelled a conflict copy; a main save shows its
// bare name.
std::string ManagerCloudSave::RowText(std::size_t row, std::string_view language) const {
    if (row >= check_.saves.size()) return {};
    const CloudSaveCandidate& save = check_.saves[row];
    std::string label = save.name;
    if (save.isBackup)
        label += " (" + std::string(CloudTextOf(CloudText::Backup, language)) + ")";
    else if (!save.isMain)
        label += " (" + std::string(CloudTextOf(CloudText::ConflictCopy, language)) + ")";
    return label + "\n" + DescribeCloudSave(save, language);
}

}  // namespace Brawlmere
