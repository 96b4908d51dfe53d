/*
 * Shows one question at a time and runs one stored action if the player agrees. Ask stores the
 * question's composer and the action, switches the object on and moves the keyboard focus; Confirm
 * and Cancel both end in Close, which switches it off and gives the focus back. Switching off
 * reaches OnDisable, where both stored functions are dropped, so an answer can be given only once.
 * BuildConfirmDialog makes the object that all of this runs on.
 */
#include "game/screens/confirm_dialog.hpp"

#include <utility>

#include "engine/core/host.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_screen.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/screens/card_palette.hpp"
#include "game/screens/ui_factory.hpp"
#include "game/settings/localization.hpp"
#include "game/settings/navigation_text.hpp"

namespace Brawlmere {
namespace {

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// Canvas units: it fits a phone held upright as well as a wide window.
constexpr engine::Vec2 kCardSize{600.0f, 250.0f};

// "Cloud Conflict" becomes "CloudConflict", so its buttons are named "CancelCloudConflict" and
// "ConfirmCloudConflict".
std::string WithoutSpaces(const std::string& id) {
    std::string out;
    for (char c : id)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

void ConfirmDialog::Ask(Compose ask, std::function<void()> confirmed) {
    ask_ = std::move(ask);
    confirmed_ = std::move(confirmed);
    // Forgetting the last language makes ShowQuestion compose the new question even when the
    // language is unchanged.
    shownFor_.clear();
    gameObject().SetActive(true);
    ShowQuestion();
    // Asked from the keyboard: the ring goes on to Cancel at once, and back where it was after.
    auto* ui = host().GetService<engine::UiService>();
    auto* screen = GetComponent<engine::UiScreen>();
    askedFrom_.reset();
    // Without a visible ring the focus is left alone, and Close then has nothing to go back to.
    if (ui && screen && ui->navigation().isFocusVisible()) {
        askedFrom_ = ui->navigation().focused();
        ui->navigation().Focus(screen->firstSelected.get());
    }
}

void ConfirmDialog::Confirm() {
    // Taken out before Close, because closing runs OnDisable, which clears confirmed_. Running the
    // action last also lets it ask a new question on this same dialog without that being closed
    // again.
    std::function<void()> confirmed = std::move(confirmed_);
    Close();
    if (confirmed) confirmed();
}

void ConfirmDialog::Cancel() {
    Close();
}

void ConfirmDialog::Close() {
    gameObject().SetActive(false);
    engine::Selectable* back = askedFrom_.get();
    askedFrom_.reset();
    auto* ui = host().GetService<engine::UiService>();
    // The control may have been hidden or removed while the question was open, so it gets the
    // focus only if it can still be used.
    if (ui && back && back->isActiveAndEnabled()) ui->navigation().Focus(back);
}

bool ConfirmDialog::isOpen() const {
    return gameObject().activeInHierarchy();
}

void ConfirmDialog::LateUpdate() {
    // Cheap on most frames: ShowQuestion returns early until the language differs from the one
    // last shown.
    ShowQuestion();
}

// Closed with its screen (a scene change, the HUD hidden): the question is not asked again later.
void ConfirmDialog::OnDisable() {
    confirmed_ = nullptr;
    ask_ = nullptr;
    // Clears the object's own active flag as well. If only a parent was hidden, showing that
    // parent again would otherwise bring back an empty question.
    gameObject().SetActive(false);
}

void ConfirmDialog::ShowQuestion() {
    if (!question || !ask_) return;
    const std::string language = Localization::CurrentLanguage(host());
    if (language == shownFor_) return;
    shownFor_ = language;
    question->text = ask_(language);
}

ConfirmDialog& BuildConfirmDialog(engine::Host& host, engine::Transform& parent,
                                  const ConfirmDialogStyle& style) {
    engine::GameObject& root = engine::CreateUiObject(host, style.id + " Confirm", &parent);
    engine::GetOrAddRectTransform(root).StretchToParent();
    auto& dialog = root.AddComponent<ConfirmDialog>();
    // The callbacks keep this plain pointer; their buttons are children of the dialog's own
    // object.
    ConfirmDialog* d = &dialog;

    // Takes every touch: nothing under the question can be pressed meanwhile.
    ui::MakeFill(host, "Backdrop", root.transform(), kDim);
    auto& card =
        ui::MakePanel(host, "Card", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, palette::kCard);
    // Replaces the point-sized anchors given above with a fixed size about the centre, so the card
    // does not stretch with its parent.
    engine::GetOrAddRectTransform(card.gameObject()).SetFixedSize({0.5f, 0.5f}, kCardSize);
    auto& c = card.transform();
    dialog.question =
        &ui::MakeText(host, "Question", c, "", {0.05f, 0.44f}, {0.95f, 0.94f},
                      {.size = 32, .color = palette::kText, .bold = true, .bestFit = true});

    const std::string id = WithoutSpaces(style.id);
    engine::Button& cancel = ui::MakeButton(host, "Cancel" + id, c, "", {0.05f, 0.08f},
                                            {0.48f, 0.38f}, palette::kAction, [d] { d->Cancel(); },
                                            {.size = 30, .color = palette::kText, .bestFit = true});
    engine::Button& confirm = ui::MakeButton(
        host, "Confirm" + id, c, "", {0.52f, 0.08f}, {0.95f, 0.38f}, style.confirmFace,
        [d] { d->Confirm(); }, {.size = 30, .color = palette::kText, .bestFit = true});
    if (auto* caption = cancel.gameObject().GetComponentInChildren<engine::Text>(true))
        Localize(*caption, [](std::string_view language) {
            return std::string(NavigationTextOf(NavigationText::Cancel, language));
        });
    if (auto* caption = confirm.gameObject().GetComponentInChildren<engine::Text>(true))
        Localize(*caption, style.confirmCaption);

    auto& screen = root.AddComponent<engine::UiScreen>();
    screen.back = [d] { d->Cancel(); };
    screen.firstSelected = &cancel;
    // Switched off last, once everything is wired; Ask switches it on.
    root.SetActive(false);
    return dialog;
}

}  // namespace Brawlmere
