#include "game/screens/internet_connection_window.hpp"

#include "engine/audio/audio_mixer_snapshot.hpp"
#include "engine/core/host.hpp"
#include "game/flow/manager_time.hpp"
#include "game/screens/ui_pause.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

bool InternetConnectionWindow::PauseMenuShown() const {
    return host().FindObjectOfType<UIPause>() != nullptr;  // only active objects are found
}

void InternetConnectionWindow::OnEnable() {
    if (auto* audio = host().Locate<ManagerAudio>(); audio && audio->snapshotPaused)
        audio->snapshotPaused->TransitionTo(kMixerBlendSeconds);
    // Opened over a paused game, it keeps the scale from before that pause.
    if (host().time.timeScale > 0.0f) savedTimeScale = host().time.timeScale;
    SetTimeScale(host(), 0.0f, "window");
}

void InternetConnectionWindow::OnDisable() {
    if (PauseMenuShown()) return;  // the pause menu holds the game; it resumes it itself
    if (auto* audio = host().Locate<ManagerAudio>(); audio && audio->snapshotUnpaused)
        audio->snapshotUnpaused->TransitionTo(kMixerBlendSeconds);
    SetTimeScale(host(), savedTimeScale, "window");
}

}  // namespace Brawlmere
