#pragma once
// Turns its object steadily in real time: the "working" sign of a panel while it waits.
#include "engine/core/component.hpp"

namespace Brawlmere {

class ProgressSpinner : public engine::Component {
public:
    float degreesPerSecond = -270.0f;
    void Update() override;
};

}  // namespace Brawlmere
