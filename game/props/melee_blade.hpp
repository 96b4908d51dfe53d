#pragma once
// The striking collider of a melee weapon. A held weapon has no body of its own (it moves with
// the hand), so its blade's collider rides on the hand's body and the blade's contacts reach the
// blade and the hand, never the weapon. The blade hands them on to its item, which hurts limbs and
// clashes with other blades. A loose weapon has its own body and hears its blade directly.
#include "engine/core/component.hpp"

namespace Brawlmere {

class MeleeBlade : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Brawlmere
