#pragma once
#include "engine/core/component.hpp"

namespace Brawlmere {

// Keeps its object upright in the world whatever its parents do.
class ForceRotationIdentity : public engine::Component {
public:
    void Update() override { transform().SetRotation(0.0f); }
};

}  // namespace Brawlmere
