#pragma once
// A small question over a screen: a dimmed backdrop that takes every touch, a card with the
// question, Cancel and the confirming button. Cancel, Escape or the screen going away closes it
// and nothing happens; the confirming button closes it and acts. The keyboard starts on Cancel
// (at once when the question was asked from the keyboard), so a second Enter changes nothing.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class Host;
class Selectable;
class Transform;
}  // namespace engine

namespace Brawlmere {

class ConfirmDialog : public engine::Component {
public:
    using Compose = std::function<std::string(std::string_view language)>;

    engine::Handle<engine::Text> question;

    // Opens the dialog with `ask` (re-composed when the language changes); `confirmed` runs when
    // the player confirms.
    void Ask(Compose ask, std::function<void()> confirmed);
    void Confirm();
    void Cancel();
    bool isOpen() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowQuestion();
    void Close();

    Compose ask_;
    std::function<void()> confirmed_;
    std::string shownFor_;
    // The control the keyboard was on when the question came.
    engine::Handle<engine::Selectable> askedFrom_;
};

// The dialog's words and look; `id` names its objects: "<id> Confirm" (the dialog),
// "Confirm<id>" and "Cancel<id>" (its buttons, for input scripts), spaces left out of the last
// two.
struct ConfirmDialogStyle {
    std::string id;
    ConfirmDialog::Compose confirmCaption;
    engine::Color confirmFace;
};

// Builds the dialog, closed, over the whole of `parent` (a canvas or a screen filling it).
ConfirmDialog& BuildConfirmDialog(engine::Host& host, engine::Transform& parent,
                                  const ConfirmDialogStyle& style);

}  // namespace Brawlmere
