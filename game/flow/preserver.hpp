#pragma once
#include "engine/core/component.hpp"

namespace Brawlmere {

// Keeps its object alive across scene loads: the managers live on such objects.
class Preserver : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Brawlmere
