#pragma once
// An on/off switch: a click (or Enter while focused) flips isOn and raises onValueChanged; the mark graphic fades in
// while on and out while off.
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Handle<Graphic> graphic;  // the check mark
    float markFadeDuration = 0.1f;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    // For setting up from saved state: no event.
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;

private:
    void ShowMark(bool instant);
    bool isOn_ = true;
};

}  // namespace engine
