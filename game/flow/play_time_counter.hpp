#pragma once
// Counts the player's play time: real seconds of the player's own fights and sandbox (not the
// demo, the menus or a pause), kept under "Play Time" in the preference store (outside the
// record). The cloud save compares it before it replaces a copy.
#include "engine/core/component.hpp"

namespace Brawlmere {

class PlayTimeCounter : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Store();
    double seconds_ = 0;
    double stored_ = 0;
};

}  // namespace Brawlmere
