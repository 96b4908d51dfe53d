/*
 * Turns presses, drags and arrow keys into one stored number and moves two optional rectangles to
 * show it. Pointer and key input both end in SetValue, which clamps and rounds the number, stores
 * it, updates the anchors and only then raises the event, so a listener finds the slider already
 * up to date. The bounds are public fields read afresh on each call, which is why normalizedValue
 * clamps again.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine {

float Slider::Sanitized(float value) const {
    // Handing back the stored value for NaN or infinity makes SetValue see no change and raise
    // nothing.
    if (!std::isfinite(value)) return value_;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value) {
    const float next = Sanitized(value);
    // Compared after rounding: with whole numbers and a stored 3, a drag to 3.4 raises no event.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Sanitized(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (std::fabs(range) < 1e-12f) return 0.0f;
    // A reversed range works because the signs cancel: from 10 down to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    return std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

float Slider::StepSize() const {
    if (keyboardStep > 0.0f) return keyboardStep;
    return wholeNumbers ? 1.0f : std::fabs(maxValue - minValue) / 10.0f;
}

void Slider::Step(int direction) {
    SetValue(value_ + static_cast<float>(direction) * StepSize());
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetFromScreenPoint(Vec2 screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const RectLayout layout = rect->Layout();
    if (std::fabs(layout.toScreen.Determinant()) < 1e-12f || layout.rect.width <= 0.0f) return;
    const Vec2 local = layout.toScreen.Inverse().Apply(screenPoint);
    // With rect.x at -100 and a width of 200, a local x of 50 gives 0.75; beyond either edge the
    // end value holds.
    const float t = std::clamp((local.x - layout.rect.x) / layout.rect.width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreenPoint(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && isPointerDown()) SetFromScreenPoint(e.position);
}

bool Slider::OnMove(MoveDirection direction) {
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    if (!IsInteractable()) return false;
    Step(direction == MoveDirection::Right ? 1 : -1);
    // Taken even at an end of the range, so the focus stays here.
    return true;
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

}  // namespace engine
