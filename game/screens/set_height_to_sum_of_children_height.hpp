#pragma once
// Stacks the active children of its object under each other and makes the object as tall as
// they are together, each time it is shown (texts fitted to their own heights).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class ContentSizeFitter;
class RectTransform;
}  // namespace engine

namespace Brawlmere {

class SetHeightToSumOfChildrenHeight : public engine::Component {
public:
    std::vector<engine::RectTransform*> rectTransforms;  // the object first
    engine::ContentSizeFitter* sizeFitter = nullptr;
    float sumOfAllRectsHeight = 0.0f;

    void OnEnable() override;

private:
    engine::Routine Stack();
};

}  // namespace Brawlmere
