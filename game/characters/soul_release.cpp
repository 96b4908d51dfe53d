/*
 * Decides how many souls a defeat frees and launches that many copies of the loser's soul.
 * ReleaseSouls collects the save record, the remote maximum and the online state into a rule, and
 * SoulsToRelease turns that rule into a count. Each copy is then given its colour and target
 * through SetTargetAndColor.
 */
#include "game/characters/soul_release.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/core/random.hpp"
#include "game/characters/character.hpp"
#include "game/characters/soul.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/online_match.hpp"
#include "game/settings/remote_settings.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

int SoulsToRelease(const SoulCountRule& rule, engine::Random& random) {
    // A remote maximum of zero or less counts as 1, so a beaten opponent frees at least one soul
    // and only a losing player can free none.
    const int most = std::max(1, rule.maxSoulsReward);
    const auto reward = [&] { return random.Range(1, most + 1); };
    if (!rule.loserIsPlayer) return reward();
    if (rule.online) return rule.playerSouls > 0 ? 1 : 0;
    if (rule.difficulty == 0 || rule.playerSouls <= 0) return 0;
    // No draw here: a player with 12 souls loses 5, one with 3 loses 3.
    if (rule.difficulty == 2) return std::min(rule.playerSouls, 5);
    // The draw is capped by what the player owns: a draw of 4 against 2 souls frees 2.
    return std::min(rule.playerSouls, reward());
}

void ReleaseSouls(Character& loser, engine::Vec2 at) {
    engine::Host& host = loser.host();
    const SaveData& record = SaveRecord::Of(host);
    const SoulCountRule rule{loser.isPlayer, IsOnlineMatch(host), record.souls, record.difficulty,
                             RemoteSettings::Of(host).max_souls_reward};
    const int count = SoulsToRelease(rule, host.random);
    if (count == 0) {
        if (loser.isPlayer)
            if (ManagerGameplay* gameplay = host.Locate<ManagerGameplay>())
                gameplay->FightDecided(loser.opponent.get());
        return;
    }
    if (!loser.soulPrefab) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = loser.soulPrefab->Instantiate(host, at, 0.0f);
        if (auto* soul = copy.GetComponent<Soul>()) soul->SetTargetAndColor(&loser);
    }
}

}  // namespace Brawlmere
