/*
 * Turns a pointer click or a keyboard submit into onClick, unless the button is inactive or not
 * interactable.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    RaiseClicked();
    onClick.Raise();
}

void Button::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine
