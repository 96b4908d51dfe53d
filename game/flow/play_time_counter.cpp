#include "game/flow/play_time_counter.hpp"

#include "engine/core/host.hpp"
#include "engine/platform/preference_store.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/state/game_save_manager.hpp"

namespace Brawlmere {

void PlayTimeCounter::Start() {
    if (const auto* store = host().GetService<engine::PreferenceStore>())
        seconds_ = stored_ = store->GetFloat(kPlayTimeKey);
}

void PlayTimeCounter::Update() {
    if (PlaysDemo(host()) || IsGamePaused(host()) || IsLoadingScene(host())) return;
    if (CurrentSceneIndex(host()) < BuildIndex::kFirstArena) return;
    seconds_ += host().time.unscaledDeltaTime;
    // Once a second is plenty: the store is only written to disk at a pause or quit.
    if (seconds_ - stored_ >= 1.0) Store();
}

void PlayTimeCounter::OnApplicationPause(bool paused) {
    if (paused) Store();
}

void PlayTimeCounter::OnApplicationQuit() {
    Store();
}

void PlayTimeCounter::Store() {
    auto* store = host().GetService<engine::PreferenceStore>();
    if (!store) return;
    // A cloud load sets the loaded save's play time; it counts on from there.
    const double loaded = store->GetFloat(kPlayTimeKey);
    if (loaded > stored_ + 0.5 || loaded < stored_ - 0.5) seconds_ = loaded + (seconds_ - stored_);
    store->SetFloat(kPlayTimeKey, static_cast<float>(seconds_));
    stored_ = seconds_;
}

}  // namespace Brawlmere
