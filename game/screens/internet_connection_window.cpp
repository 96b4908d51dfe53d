#include "game/screens/internet_connection_window.hpp"

#include "engine/audio/audio_mixer_snapshot.hpp"
#include "engine/core/host.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

bool InternetConnectionWindow::PauseMenuShown() const {
    return host().FindObjectOfType<UIPause>() != nullptr;  // only active objects are found
}

void InternetConnectionWindow::Freeze() {
    // Opened over a paused game, it keeps the scale from before that pause.
    if (host().time.timeScale > 0.0f) savedTimeScale = host().time.timeScale;
    SetTimeScale(host(), 0.0f, "window");
}

void InternetConnectionWindow::OnEnable() {
    if (auto* audio = host().Locate<ManagerAudio>(); audio && audio->snapshotPaused)
        audio->snapshotPaused->TransitionTo(kMixerBlendSeconds);
    Freeze();
    // Subscribed after the managers, so this runs once they have set the new scene's scale.
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe(*this, [this] { Freeze(); });
}

void InternetConnectionWindow::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
    if (PauseMenuShown()) return;  // the pause menu holds the game; it resumes it itself
    if (auto* audio = host().Locate<ManagerAudio>(); audio && audio->snapshotUnpaused)
        audio->snapshotUnpaused->TransitionTo(kMixerBlendSeconds);
    SetTimeScale(host(), savedTimeScale, "window");
}

}  // namespace Brawlmere
