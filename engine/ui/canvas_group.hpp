#pragma once
// Fades and gates a whole subtree of UI: alpha multiplies every graphic below, interactable
// false makes the controls below ignore the pointer (they still block it), blocksRaycasts false
// lets the pointer pass through to whatever is beneath. ignoreParentGroups starts afresh here.
#include "engine/core/component.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the canvas groups of a subtree amount to at one object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Adds one more group below the ones already applied (disabled groups count for nothing).
    void Apply(const CanvasGroup& group);
    // The combined effect of the groups on the object and all its ancestors.
    static GroupState Of(const GameObject& object);
    // The same for the ancestors only.
    static GroupState Above(const GameObject& object);
};

}  // namespace engine
