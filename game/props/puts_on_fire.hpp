#pragma once
// A flame that sets the first limb it touches on fire and leaves a burning copy of itself on
// that limb; neither the flame nor the copy lights anything after that. A fireball's flame goes
// out on anything that is not a limb.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
}

namespace Brawlmere {

class Limb;

class PutsOnFire : public engine::Component {
public:
    engine::Handle<engine::Collider2D> col;
    bool done = false;
    bool isFireball = false;
    engine::Handle<Limb> limb;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Brawlmere
