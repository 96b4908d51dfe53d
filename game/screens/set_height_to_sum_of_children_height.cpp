/*
 * Enabling the object starts a coroutine that collects its own rectangle and those of its active
 * children, lets the frame finish so their sizes are settled, then reads the heights and writes
 * positions and the object's height. The fields are refilled on each run and carry nothing over.
 */
#include "game/screens/set_height_to_sum_of_children_height.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Brawlmere {

void SetHeightToSumOfChildrenHeight::OnEnable() {
    StartCoroutine(Stack());
}

engine::Routine SetHeightToSumOfChildrenHeight::Stack() {
    // Without this, showing the object again would list the same rectangles twice.
    rectTransforms.clear();
    if (auto* own = gameObject().GetComponent<engine::RectTransform>())
        rectTransforms.push_back(own);
    for (engine::Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>())
                rectTransforms.push_back(rect);
    // Optional: each use below is guarded.
    sizeFitter = gameObject().GetComponent<engine::ContentSizeFitter>();
    sumOfAllRectsHeight = 0.0f;
    if (sizeFitter) {
        sizeFitter->verticalFit = engine::FitMode::PreferredSize;
        sizeFitter->SetLayout();
    }
    // The texts below have laid themselves out by the end of the frame.
    co_await engine::EndOfFrame{};
    // Keeps front() below from being called on an empty list.
    if (rectTransforms.empty()) co_return;
    for (size_t i = 0; i < rectTransforms.size(); ++i) {
        engine::RectTransform* rect = rectTransforms[i];
        sumOfAllRectsHeight += rect->size().y;
        if (i > 0) rect->anchoredPosition.y = -rectTransforms[i - 1]->size().y;
    }
    // Released before the height is written; a fitter still in charge would set its own height
    // over it.
    if (sizeFitter) sizeFitter->verticalFit = engine::FitMode::Unconstrained;
    engine::RectTransform* first = rectTransforms.front();
    first->sizeDelta.y = sumOfAllRectsHeight;
    first->anchoredPosition.y = 0.0f;
}

}  // namespace Brawlmere
