#pragma once
// Holds the game's UI roots and switches them for each loaded scene.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace Brawlmere {

class ManagerUserInterface : public engine::Component {
public:
    engine::Handle<engine::GameObject> pleaseRestartUI;
    engine::Handle<engine::GameObject> uiDemo;
    engine::Handle<engine::GameObject> uiGameplay;
    engine::Handle<engine::GameObject> uiControls;
    engine::Handle<engine::GameObject> uiUnlocks;
    engine::Handle<engine::GameObject> uiPause;
    engine::Handle<engine::GameObject> uiSandbox;

    void Loaded();
    void EnablePauseMenu();
    // Puts the pause menu away and ends its pause, if it is shown (an online room was joined).
    void HidePauseMenu();
    // Leaving the demo: the demo menu goes below the veil and away.
    void HideDemoMenu();
    void ShowGameplayHud(bool show);
    void ShowSandbox(bool show);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::SubscriptionId loadedSubscription_ = 0;
};

}  // namespace Brawlmere
