#pragma once
// The no-network window: while shown it covers the screen, freezes the game and quiets the mix.
// Closing it gives back the time scale it found, unless the pause menu holds the game: then the
// game stays paused and the paused mix stays, for the pause menu to end. A scene loaded under it
// (its load resets the time scale) stays frozen too, and the scale it set is the one given back.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace Brawlmere {

class InternetConnectionWindow : public engine::Component {
public:
    static constexpr float kMixerBlendSeconds = 0.25f;
    float savedTimeScale = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool PauseMenuShown() const;
    void Freeze();

    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
