#pragma once
// A new player's game: the consent answered, the tutorial never seen, and real taps on the
// tutorial's controls and on the fighters.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/ui/interactable_elements.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/screens/new_tutorial.hpp"
#include "support/game_session.hpp"
#include "support/player_fight.hpp"

namespace test {

// Consent answered; `fill` adds more keys (the player's own settings).
inline void PrefillNewPlayer(GameSession& session,
                             const std::function<void(engine::PreferenceStore&)>& fill = {}) {
    session.Prefill([&](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        if (fill) fill(s);
    });
}

// The tutorial of the session's game (its screens stand in the menu scene's persistent UI).
inline Brawlmere::NewTutorial* Tutorial(GameSession& session) {
    return session.host().FindObjectOfType<Brawlmere::NewTutorial>(true);
}

// The tutorial shows the screen of `step`.
inline bool TutorialShows(GameSession& session, int step) {
    const auto* t = Tutorial(session);
    return t && t->IsRunning() && t->step == step && step >= 0 &&
           static_cast<size_t>(step) < t->tutorialScreens.size() &&
           t->tutorialScreens[static_cast<size_t>(step)] &&
           t->tutorialScreens[static_cast<size_t>(step)]->activeSelf();
}

// No scene load under way, and the veil lets touches through.
inline bool TakesTouches(test::GameSession& session) {
    const auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
    return scene && !scene->isLoading && !scene->isFadingToBlack &&
           !(scene->fade && scene->fade->raycastTarget);
}

inline bool WaitForTutorialStep(GameSession& session, int step, double maxSeconds = 10.0) {
    return session.RunUntil(
        [&session, step] { return TutorialShows(session, step) && TakesTouches(session); },
        maxSeconds);
}

// A press and release in one frame at the centre of the topmost active, interactable control of
// that name, as an input script's tap does; false when there is none.
inline bool TapControl(GameSession& session, const std::string& name) {
    engine::Host& host = session.host();
    const auto* ui = host.GetService<engine::UiService>();
    if (!ui) return false;
    const engine::Vec2 size{static_cast<float>(host.screen.width),
                            static_cast<float>(host.screen.height)};
    const auto controls = engine::InteractableElements(*ui, size);
    const auto found =
        std::find_if(controls.rbegin(), controls.rend(),
                     [&](const engine::InteractableElement& e) { return e.name == name; });
    if (found == controls.rend()) return false;
    const engine::Vec2 at = found->screenRect.Center();
    host.input.QueuePointerButton(at, true);
    host.input.QueuePointerButton(at, false);
    session.Frames(1);
    return true;
}

// The screen point (origin bottom left) where a world point is drawn.
inline engine::Vec2 ScreenPointOf(GameSession& session, engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::main(session.host());
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// A finger pressed on a screen point for a frame, then lifted.
inline void TapScreen(GameSession& session, engine::Vec2 at) {
    session.host().input.QueuePointerButton(at, true);
    session.Frames(1);
    session.host().input.QueuePointerButton(at, false);
    session.Frames(1);
}

// Agreeing on the greeting and going on to the shooting exercise.
inline bool AgreeAndReachShooting(GameSession& session) {
    return WaitForTutorialStep(session, 0) && TapControl(session, "Tutorial Accept") &&
           WaitForTutorialStep(session, 1) && TapControl(session, "Tutorial Next") &&
           WaitForTutorialStep(session, Brawlmere::NewTutorial::kShootingStep);
}

}  // namespace test
