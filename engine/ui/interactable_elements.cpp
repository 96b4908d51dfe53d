#include "engine/ui/interactable_elements.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_service.hpp"

namespace engine {

namespace {

// The search begins on the graphic's own object and the nearest control wins. A disabled one still
// ends it, so its graphics are not credited to a control further up.
Selectable* ControlOf(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent())
        if (auto* control = t->gameObject().GetComponent<Selectable>()) return control;
    return nullptr;
}

}  // namespace

std::vector<InteractableElement> InteractableElements(const UiService& ui, Vec2 screenSize) {
    std::vector<InteractableElement> out;
    for (const UiElement& e : ui.CollectElements(screenSize)) {
        if (!e.interactable || !e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        Selectable* control = ControlOf(*e.graphic);
        if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
        // The control's own graphic gives its place; its children only add to it.
        const auto known = std::find_if(out.begin(), out.end(), [&](const InteractableElement& x) {
            return x.control == control;
        });
        if (known != out.end()) continue;
        InteractableElement element{
            control, control->gameObject().name(), {}, e.layout.ScreenBounds()};
        // A tap lands at the centre: a control covered there (a veil fading in, a blocker)
        // would not act, so it is not one a pointer could press.
        const Graphic* hit = ui.Raycast(element.screenRect.Center());
        if (!hit || ControlOf(*hit) != control) continue;
        for (const Text* text : control->gameObject().GetComponentsInChildren<Text>())
            if (text->isActiveAndEnabled()) {
                element.text = text->text;
                break;
            }
        out.push_back(std::move(element));
    }
    return out;
}

}  // namespace engine
