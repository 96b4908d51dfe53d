#pragma once
// The keyboard, so a desktop player is not worse off than a finger: the arrow keys press the
// jump buttons, Escape the pause control and Space the slow-motion control.
#include "engine/core/component.hpp"

namespace Brawlmere {

class KeyboardControls : public engine::Component {
public:
    void Update() override;

private:
    bool InPlayerFight() const;
};

}  // namespace Brawlmere
