#pragma once
// The HUD's unlock control: shown in the player's fights while the souls reach the goal's price.
// Sits on the goal bar's canvas, which stays active while the control is hidden.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
}

namespace Brawlmere {

class UnlockControl : public engine::Component {
public:
    engine::Handle<engine::GameObject> button;

    void LateUpdate() override;
};

}  // namespace Brawlmere
