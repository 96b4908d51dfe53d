#pragma once
// The goal line on the menu: what the next unlock is and what it costs, kept current (goal,
// souls and language).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace Brawlmere {

class MenuGoalLine : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    void LateUpdate() override;
};

}  // namespace Brawlmere
