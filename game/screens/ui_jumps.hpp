#pragma once
// Two extra jump buttons that a charged gem gives: they throw the posed player like the arrows
// do, and go away once the player's fighter is a ragdoll.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace Brawlmere {

class UIJumps : public engine::Component {
public:
    engine::Handle<engine::GameObject> button1;
    engine::Handle<engine::GameObject> button2;

    void JumpLeft();
    void JumpRight();

    void Update() override;

private:
    void HideButtons();
};

}  // namespace Brawlmere
