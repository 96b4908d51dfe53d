#pragma once
// A horizontal slider: a value between minValue and maxValue (whole numbers only when
// wholeNumbers), set by pressing or dragging along the slider's rectangle or by the keyboard's
// left and right keys while it has the focus. onValueChanged is raised whenever the value
// changes, after clamping and rounding, with the new value. The fill grows from the left edge to
// the value and the handle sits on it (both optional RectTransforms inside the slider).
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    Handle<RectTransform> fillRect;    // stretched from the left edge to the value
    Handle<RectTransform> handleRect;  // placed on the value
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // How far one key press moves the value; 0: one whole number, or a tenth of the range.
    float keyboardStep = 0.0f;

    float value() const { return value_; }
    // Clamped (and rounded); raises onValueChanged when the value changed.
    void SetValue(float value);
    // For setting up from saved state: no event.
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    // One keyboard step up (+1) or down (-1).
    void Step(int direction);
    float StepSize() const;

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool OnMove(MoveDirection direction) override;

private:
    float Sanitized(float value) const;
    void SetFromScreenPoint(Vec2 screenPoint);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
