#pragma once
#include "engine/core/component.hpp"

namespace Brawlmere {

// Plays the brain-fall thud when its object lands on the arena.
class SoundOnCollision : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Brawlmere
