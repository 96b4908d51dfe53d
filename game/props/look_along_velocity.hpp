#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Rigidbody2D;
}

namespace Brawlmere {

// Turns its object to face where its body is going (arrows, darts, thrown knives).
class LookAlongVelocity : public engine::Component {
public:
    float minVelocity = 0.01f;
    engine::Handle<engine::Rigidbody2D> rigidbody;

    void Awake() override;
    void Update() override;
};

}  // namespace Brawlmere
