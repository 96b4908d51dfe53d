/*
 * Builds the cloud save panel and the restart notice out of plain UI objects and hands their parts
 * to one ManagerCloudSave, which does the work behind the buttons. Every control calls back
 * through a handle to that manager, and the manager reaches the controls through the fields filled
 * in here. The order of creation matters, since later siblings are drawn over earlier ones: first
 * the panel, then the tap blocker, then the conflict dialog. Captions are made empty and filled by
 * Localize, so they follow the language. The panel, picker, spinner, blocker, dialog and notice
 * all start hidden.
 */
#include "game/screens/cloud_panel.hpp"

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_screen.hpp"
#include "game/screens/confirm_dialog.hpp"
#include "game/screens/manager_cloud_save.hpp"
#include "game/screens/progress_spinner.hpp"
#include "game/screens/screen_widgets.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/cloud_text.hpp"
#include "game/settings/localization.hpp"

namespace Brawlmere {
namespace {

// The restart notice goes over everything, the veil included.
constexpr int kNoticeCanvasOrder = 40000;
constexpr engine::Color kFieldColor{0.95f, 0.95f, 0.97f, 1.0f};
constexpr engine::Color kFieldText = engine::Color::Hex(0x20232C);
// The row step in BuildCloudPanel is worked out for this number: four rows already take up the
// height under the picker's title, so a fifth needs a smaller step.
constexpr int kPickerRows = 4;

// Gives a bare object a share of its parent, with lo and hi as fractions of the parent's size. The
// stretch to zero margins comes first and the anchors after it, so the anchors given here are the
// ones that stand.
void Place(engine::GameObject& object, engine::Vec2 lo, engine::Vec2 hi) {
    auto& rect = engine::GetOrAddRectTransform(object);
    rect.StretchToParent(0, 0, 0, 0);
    rect.anchorMin = lo;
    rect.anchorMax = hi;
}

// The callback holds its own copy of the word and looks the text up by the language it is handed,
// so nothing in it depends on the caller still being there.
void Words(engine::Text& text, CloudText word) {
    Localize(text, [word](std::string_view language) {
        return std::string(CloudTextOf(word, language));
    });
}

// Made with an empty caption that Words then fills; passing fixed text here would leave the button
// in one language.
engine::Button& WordButton(engine::Host& host, std::string name, engine::Transform& parent,
                           CloudText word, engine::Vec2 lo, engine::Vec2 hi, engine::Color face,
                           std::function<void()> onClick) {
    auto& button =
        ui::MakeButton(host, std::move(name), parent, "", lo, hi, face, std::move(onClick),
                       {.size = 24, .color = ui::kLightText, .bold = true, .bestFit = true});
    if (auto* caption = ui::CaptionOf(button)) Words(*caption, word);
    return button;
}

// Puts an input field together from its parts: the panel is the box, and the text, placeholder and
// caret are its children. The InputField is added last, when all three exist to be wired to it.
engine::InputField& MakeFolderField(engine::Host& host, engine::Transform& parent) {
    auto& field =
        ui::MakePanel(host, "Cloud Folder", parent, {0.04f, 0.62f}, {0.70f, 0.72f}, kFieldColor);
    auto& text = ui::MakeText(
        host, "Cloud Folder Text", field.transform(), "", {0, 0}, {1, 1},
        {.size = 22, .color = kFieldText, .alignment = engine::TextAnchor::MiddleLeft});
    engine::GetOrAddRectTransform(text.gameObject()).StretchToParent(12, 2, 12, 2);
    // A long folder path runs on along its one line and does not wrap out of the low box.
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto& placeholder =
        ui::MakeText(host, "Cloud Folder Placeholder", field.transform(), "", {0, 0}, {1, 1},
                     {.size = 18,
                      .color = engine::Color{0.5f, 0.5f, 0.55f, 1},
                      .alignment = engine::TextAnchor::MiddleLeft,
                      .bestFit = true});
    // The same margins as the typed text, so the hint stands exactly where the first typed letter
    // will.
    engine::GetOrAddRectTransform(placeholder.gameObject()).StretchToParent(12, 2, 12, 2);
    Words(placeholder, CloudText::FolderPlaceholder);
    auto& caret = ui::MakeCaret(host, "Cloud Folder Caret", field.transform(), kFieldText);
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    input.transition = engine::SelectableTransition::None;
    input.textComponent = &text;
    input.placeholder = &placeholder;
    input.caret = &caret;
    input.characterLimit = 1024;
    return input;
}

// Has a canvas of its own under `parent`, not inside the pause menu, so it does not depend on that
// menu being shown. The card takes 56 percent of the canvas's width and 32 percent of its height.
engine::GameObject& BuildRestartNotice(engine::Host& host, engine::Transform& parent,
                                       ManagerCloudSave& cloud) {
    auto& canvas = ui::MakeCanvas(host, "Please Restart UI", kNoticeCanvasOrder, {1280.0f, 720.0f},
                                  0.5f, &parent);
    ui::MakeFill(host, "Restart Shade", canvas.transform(), engine::Color{0, 0, 0, 0.8f});
    auto& card = ui::MakePanel(host, "Restart Card", canvas.transform(), {0.22f, 0.34f},
                               {0.78f, 0.66f}, ui::kPanelColor);
    auto& text =
        ui::MakeText(host, "Restart Text", card.transform(), "", {0.05f, 0.42f}, {0.95f, 0.94f},
                     {.size = 30, .color = ui::kLightText, .bold = true, .bestFit = true});
    Words(text, CloudText::Loaded);
    // The notice and the manager sit in different branches of the object tree, so either may go
    // first. The callbacks test this handle and do nothing once the manager is gone.
    const engine::Handle<ManagerCloudSave> self(&cloud);
    auto& quit = WordButton(host, "RestartNow", card.transform(), CloudText::RestartNow,
                            {0.08f, 0.08f}, {0.46f, 0.34f}, ui::kAccent, [self] {
                                if (self) self->QuitForRestart();
                            });
    WordButton(host, "RestartLater", card.transform(), CloudText::Later, {0.54f, 0.08f},
               {0.92f, 0.34f}, ui::kPlainButton, [self] {
                   if (self) self->HideRestartNotice();
               });
    auto& screen = canvas.gameObject().AddComponent<engine::UiScreen>();
    // Going back means the same as Later: the notice closes and the game runs on.
    screen.back = [self] {
        if (self) self->HideRestartNotice();
    };
    screen.firstSelected = &quit;
    canvas.gameObject().SetActive(false);
    return canvas.gameObject();
}

}  // namespace

// The manager goes on the outer "Cloud UI" object, while the visible panel is a child that is
// switched on and off. Hiding the panel therefore leaves the manager's own object active, and the
// blocker and the conflict dialog, children of the same outer object, can be shown apart from the
// panel.
engine::GameObject& BuildCloudPanel(engine::Host& host, engine::Transform& pauseMenu,
                                    engine::Transform& parent) {
    // Inside the pause menu's canvas, drawn after (over) its controls.
    auto& canvas = host.CreateObject("Cloud UI", &pauseMenu);
    engine::GetOrAddRectTransform(canvas).StretchToParent(0, 0, 0, 0);
    auto& cloud = canvas.AddComponent<ManagerCloudSave>();
    const engine::Handle<ManagerCloudSave> self(&cloud);
    // Turns a ManagerCloudSave method into a button callback. The returned function copies both
    // the handle and the method pointer, so it stays valid after this builder has returned, and it
    // checks the handle at each press.
    const auto call = [self](void (ManagerCloudSave::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };

    // Each part below is attached to this object or to the box inside it, so switching this one
    // object shows or hides the whole panel.
    auto& root = host.CreateObject("SaveManagerUI", &canvas.transform());
    engine::GetOrAddRectTransform(root).StretchToParent(0, 0, 0, 0);
    ui::MakeFill(host, "Cloud Shade", root.transform(), engine::Color{0, 0, 0, 0.75f});
    auto& box = ui::MakePanel(host, "Cloud Panel", root.transform(), {0.12f, 0.08f}, {0.88f, 0.92f},
                              ui::kPanelColor);
    auto& p = box.transform();
    auto& title = ui::MakeText(host, "Cloud Title", p, "", {0.04f, 0.86f}, {0.62f, 0.97f},
                               {.size = 40,
                                .color = ui::kLightText,
                                .bold = true,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .bestFit = true});
    Words(title, CloudText::Title);
    WordButton(host, "CloseCloud", p, CloudText::Close, {0.78f, 0.87f}, {0.96f, 0.96f},
               ui::kPlainButton, call(&ManagerCloudSave::Close));

    // The progress animation: a turning square and "Working...".
    auto& spinnerBox = host.CreateObject("SavingLoadingAnimation", &p);
    Place(spinnerBox, {0.64f, 0.87f}, {0.76f, 0.96f});
    auto& spinner = ui::MakePanel(host, "Spinner", spinnerBox.transform(), {0.3f, 0.1f},
                                  {0.7f, 0.9f}, ui::kAccent);
    // Decoration only: it must not catch touches.
    spinner.raycastTarget = false;
    spinner.gameObject().AddComponent<ProgressSpinner>();
    // The box is what gets switched, and the turning square inside goes with it.
    spinnerBox.SetActive(false);
    cloud.SavingLoadingAnimation = &spinnerBox;

    const ui::TextStyle body{.size = 22,
                             .color = ui::kLightText,
                             .alignment = engine::TextAnchor::MiddleLeft,
                             .bestFit = true};
    // Where the saves are kept is written here by the manager; the text stays empty until then.
    auto& where = ui::MakeText(host, "Cloud Where", p, "", {0.04f, 0.74f}, {0.96f, 0.85f}, body);
    cloud.whereText = &where;
    cloud.folderField = &MakeFolderField(host, p);
    WordButton(host, "UseFolder", p, CloudText::UseFolder, {0.72f, 0.62f}, {0.96f, 0.72f},
               ui::kPlainButton, call(&ManagerCloudSave::UseFolder));

    // Four buttons share this row, with a gap of 0.02 of the panel's width between them. The
    // manager keeps each one, while Close and Use Folder are only wired to their methods.
    cloud.checkButton =
        &WordButton(host, "checkCloud", p, CloudText::Check, {0.04f, 0.48f}, {0.26f, 0.58f},
                    ui::kPlainButton, call(&ManagerCloudSave::ConnectToCloudService));
    cloud.saveToCloud =
        &WordButton(host, "saveToCloud", p, CloudText::Save, {0.28f, 0.48f}, {0.50f, 0.58f},
                    ui::kAccent, call(&ManagerCloudSave::SaveToCloud));
    cloud.loadFromCloud =
        &WordButton(host, "loadFromCloud", p, CloudText::Load, {0.52f, 0.48f}, {0.74f, 0.58f},
                    ui::kAccent, call(&ManagerCloudSave::LoadFromCloud));
    cloud.pickButton =
        &WordButton(host, "pickCloudSave", p, CloudText::Pick, {0.76f, 0.48f}, {0.96f, 0.58f},
                    ui::kPlainButton, call(&ManagerCloudSave::ShowCloudSaveUI));

    // Starts empty, like the line above the folder field, and is kept so the manager can report
    // into it.
    auto& status = ui::MakeText(host, "Cloud Status", p, "", {0.04f, 0.37f}, {0.96f, 0.46f},
                                {.size = 24,
                                 .color = ui::kAccent,
                                 .bold = true,
                                 .alignment = engine::TextAnchor::MiddleLeft,
                                 .bestFit = true});
    cloud.statusText = &status;

    // The picker: the saves the check found, one row each; a row loads its save.
    auto& picker = host.CreateObject("Cloud Picker", &p);
    Place(picker, {0.04f, 0.03f}, {0.96f, 0.36f});
    auto& pickerTitle = ui::MakeText(host, "Cloud Picker Title", picker.transform(), "",
                                     {0.0f, 0.82f}, {1.0f, 1.0f},
                                     {.size = 20,
                                      .color = ui::kLightText,
                                      .alignment = engine::TextAnchor::MiddleLeft,
                                      .bestFit = true});
    // The player's name is read inside the callback, so each time the title is composed it uses
    // the name stored at that moment. With no store or an empty name it falls back to "Player".
    // The host is held by reference and must outlive the text.
    Localize(pickerTitle, [&host](std::string_view) {
        const auto* store = host.GetService<engine::PreferenceStore>();
        const std::string name = store ? store->GetString("Name") : std::string();
        return GameSaveManager::PickerTitle(name.empty() ? "Player" : name);
    });
    cloud.pickerTitle = &pickerTitle;
    for (int i = 0; i < kPickerRows; ++i) {
        // Rows are 0.19 high and start 0.205 apart, which leaves a gap of 0.015: the first spans
        // 0.61 to 0.80 of the picker, the second 0.405 to 0.595.
        const float top = 0.80f - 0.205f * static_cast<float>(i);
        // Copied into the button's callback, so each button keeps its own index, counted from 0,
        // while the object names count from 1.
        const std::size_t row = static_cast<std::size_t>(i);
        auto& button =
            ui::MakeButton(host, "Cloud Save " + std::to_string(i + 1), picker.transform(), "",
                           {0.0f, top - 0.19f}, {1.0f, top}, ui::kTileColor,
                           [self, row] {
                               if (self) self->LoadSelected(row);
                           },
                           {.size = 16,
                            .color = ui::kLightText,
                            .alignment = engine::TextAnchor::MiddleLeft,
                            .bestFit = true});
        if (auto* caption = ui::CaptionOf(button)) {
            engine::GetOrAddRectTransform(caption->gameObject()).StretchToParent(12, 2, 8, 2);
            // Captions and buttons are added in the same order, so one index means the same row in
            // both lists as long as every button has its caption.
            cloud.rowTexts.push_back(caption);
        }
        cloud.pickerRows.push_back(&button);
    }
    // Hidden separately from the panel, so the panel can be open without the list.
    picker.SetActive(false);
    cloud.picker = &picker;

    auto& screen = root.AddComponent<engine::UiScreen>();
    screen.back = call(&ManagerCloudSave::Close);
    // Reads the field set above, so this has to stay after the Save button is made.
    screen.firstSelected = cloud.saveToCloud.get();
    root.SetActive(false);
    cloud.SaveManagerUI = &root;

    // Over the panel while a save or load runs: it takes every tap.
    auto& blocker =
        ui::MakeFill(host, "SaveLoadTapBlocker", canvas.transform(), engine::Color{0, 0, 0, 0.25f});
    blocker.gameObject().SetActive(false);
    cloud.SaveLoadTapBlocker = &blocker.gameObject();

    // Created after the blocker and so drawn over it, which keeps the question within reach even
    // if the blocker is showing. Only the look and the confirming word are fixed here; the
    // question and its action come with each Ask.
    cloud.conflictDialog =
        &BuildConfirmDialog(host, canvas.transform(),
                            {.id = "Cloud Conflict",
                             .confirmCaption =
                                 [](std::string_view language) {
                                     return std::string(CloudTextOf(CloudText::Replace, language));
                                 },
                             .confirmFace = ui::kAccent});

    // Needs the finished manager for its callbacks. The manager keeps the notice to show it, and
    // the caller gets the same object back.
    auto& notice = BuildRestartNotice(host, parent, cloud);
    cloud.restartNotice = &notice;
    return notice;
}

// Does nothing when the host finds no ManagerCloudSave.
void OpenCloudPanel(engine::Host& host) {
    if (auto* cloud = host.Locate<ManagerCloudSave>()) cloud->Open();
}

}  // namespace Brawlmere
