#pragma once
// The base of pointer-driven controls: interactable (itself and through its canvas groups),
// and a colour tint of its target graphic for the normal, highlighted (pointer over it),
// pressed and disabled states, blended over fadeDuration seconds of real time.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
// The keyboard's arrows, as the focus moves or a focused control takes them.
enum class MoveDirection { Left, Right, Up, Down };

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by the states; the first graphic on the object when not set.
    Handle<Graphic> targetGraphic;

    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // The keyboard: Enter on the focused control, and an arrow it may take for itself (true)
    // instead of moving the focus on.
    virtual void OnSubmit() {}
    virtual bool OnMove(MoveDirection) { return false; }

protected:
    Selectable() = default;
    Graphic* target() const;
    // Tells the host's ClickEvents that this control acts on a click.
    void RaiseClicked();
    // Applies the current state's colour; instant skips the fade.
    void RefreshTransition(bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool shownValid_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
