#pragma once
// A push button: onClick is raised when a press goes down and comes up over it while it is
// interactable, or when Enter is pressed while it has the keyboard's focus.
#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
};

}  // namespace engine
