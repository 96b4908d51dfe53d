/*
 * Flips a stored on/off value by click or submit and keeps the mark's alpha in step with it.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/graphic.hpp"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    // State and mark change before the event, so listeners read the new value; an inactive toggle
    // skips the fade.
    ShowMark(!isActiveAndEnabled());
    onValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowMark(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark(true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    RaiseClicked();
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    // Same conditions as a click, but ClickEvents is not told.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowMark(bool instant) {
    if (Graphic* mark = graphic.get())
        mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : markFadeDuration, true);
}

}  // namespace engine
