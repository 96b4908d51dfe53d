/*
 * Works out the combined alpha and input flags for an object from the canvas groups on it and its
 * ancestors. Of includes the object's own groups, while Above starts at its parent.
 */
#include "engine/ui/canvas_group.hpp"

#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

void GroupState::Apply(const CanvasGroup& group) {
    if (!group.enabled()) return;
    // The reset comes before this group's own values, which therefore still count. Otherwise
    // alphas multiply, 0.5 above 0.8 giving 0.4, and one false flag holds for everything below.
    if (group.ignoreParentGroups) *this = GroupState{};
    alpha *= Clamp01(group.alpha);
    interactable = interactable && group.interactable;
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

namespace {
GroupState Combine(const Transform* from) {
    // Applied from the top down, so that ignoreParentGroups drops what lies above it.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = from; t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            groups.push_back(g);
    GroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state.Apply(**it);
    return state;
}
}  // namespace

GroupState GroupState::Of(const GameObject& object) {
    return Combine(&object.transform());
}

GroupState GroupState::Above(const GameObject& object) {
    return Combine(object.transform().parent());
}

}  // namespace engine
