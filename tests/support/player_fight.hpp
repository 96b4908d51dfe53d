#pragma once
// Getting a headless session into player fights: past the consent question and the tutorial,
// out of the demo, and on to the next fight once its fighters stand with their gems chosen.
#include <cstdint>

#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "support/game_session.hpp"

namespace test {

// Until a scene loaded after this call holds a fight of two fighters, their gems chosen.
inline bool WaitForNextFight(GameSession& session, double maxSeconds = 10.0) {
    const int before = session.scene().handle;
    return session.RunUntil(
        [before, &session] {
            auto* scene = session.host().Locate<Brawlmere::ManagerScene>();
            auto* g = session.host().Locate<Brawlmere::ManagerGameplay>();
            return session.scene().handle != before && scene && !scene->isLoading && g &&
                   scene->currentSceneIndex >= 4 && g->leftCharacter && g->rightCharacter &&
                   g->leftCharacter->gems.size() == 1 && g->rightCharacter->gems.size() == 1;
        },
        maxSeconds);
}

// Consent answered and the tutorial seen, before Start.
inline void PrefillReturningPlayer(GameSession& session) {
    session.Prefill([](engine::PreferenceStore& s) {
        s.SetInt("result_gdpr", 1);
        s.SetInt("Saw Tutorial", 1);
    });
}

// After Start: presses Play as soon as the managers are there (`beforePlay` runs first, with the
// record in place) and waits for the first player fight.
template <typename BeforePlay>
bool PlayFirstFight(GameSession& session, BeforePlay beforePlay) {
    if (!session.RunUntil(
            [&] { return session.host().Locate<Brawlmere::ManagerGameplay>() != nullptr; }))
        return false;
    beforePlay();
    session.host().Locate<Brawlmere::ManagerGameplay>()->StartPlaying();
    return WaitForNextFight(session);
}
inline bool PlayFirstFight(GameSession& session) {
    return PlayFirstFight(session, [] {});
}

}  // namespace test
