/*
 * Derives a control's state from its interactable flag, its canvas groups and two pointer flags,
 * and fades the target graphic to that state's colour. Pointer events set the flags and call
 * RefreshTransition, and Update calls it every frame for the other causes. shown_ and shownValid_
 * remember the last state applied, so a fade starts only when the state changes.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/click_events.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && GroupState::Of(gameObject()).interactable;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Disabled outranks both pointer flags. A press dragged off the control shows as Normal and
    // turns Pressed again if the pointer returns before the release.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RaiseClicked() {
    ClickEvents::Of(host()).clicked.Raise(*this);
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::RefreshTransition(bool instant) {
    const SelectionState state = currentState();
    // Without this return, the call from Update would start the fade again every frame. It also
    // means that an edit to colors shows at the next state change or instant refresh.
    if (!instant && shownValid_ && state == shown_) return;
    shown_ = state;
    shownValid_ = true;
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = target();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float k = colors.colorMultiplier;
    g->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, instant ? 0.0f : colors.fadeDuration,
                      true, true);
}

void Selectable::OnEnable() {
    RefreshTransition(true);
}

void Selectable::OnDisable() {
    // UiService sends no events to a disabled component, so the exit or release that would clear
    // these flags may never arrive.
    pointerInside_ = false;
    pointerDown_ = false;
    shownValid_ = false;
    if (transition == SelectableTransition::ColorTint)
        if (Graphic* g = target()) g->CrossFadeColor(Color::White(), 0.0f, true, true);
}

// Catches changes the pointer did not cause: interactable switched, a canvas group toggled.
void Selectable::Update() {
    RefreshTransition(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshTransition(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshTransition(false);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press that begins while the control is disabled is ignored, but OnPointerUp clears the
    // flag regardless, so disabling a control in mid-press leaves nothing stuck.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    RefreshTransition(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    RefreshTransition(false);
}

}  // namespace engine
