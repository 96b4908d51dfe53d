#pragma once
// Keeps a lightning field alive to look at between zaps: short bolts from its core to points on
// its edge that jump somewhere else every `interval` seconds.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Transform;
}

namespace Brawlmere {

class LightningBolt;

class LightningCrackle : public engine::Component {
public:
    std::vector<engine::Handle<LightningBolt>> arcs;  // each aimed at its own tip
    float radius = 0.8f;                              // local units
    float interval = 0.06f;

    void Start() override;
    void Update() override;

private:
    void Jump();
    float untilJump_ = 0.0f;
};

}  // namespace Brawlmere
