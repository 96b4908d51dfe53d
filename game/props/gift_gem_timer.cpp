#include "game/props/gift_gem_timer.hpp"

#include <vector>

#include "engine/core/host.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/online_match.hpp"
#include "game/props/fly.hpp"

namespace Brawlmere {

namespace {
constexpr int kMeleeOnly = 1;  // the game mode in which nobody shoots, so no gem could break

// Only the player's shots break a gem, so a player with nothing to shoot could never catch one.
bool HoldsRangedItem(const Character* player) {
    if (!player) return false;
    for (const Arm* arm : {player->backArm, player->frontArm})
        if (arm && arm->hasRangedItem()) return true;
    return false;
}
}  // namespace

void GiftGemTimer::Awake() {
    host().Register(*this);
    secondsToNextGift = firstGiftSeconds;
}

void GiftGemTimer::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { fightSeconds_ = 0.0f; });
}

void GiftGemTimer::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void GiftGemTimer::OnDestroy() {
    host().Unregister(*this);
}

bool GiftGemTimer::IsGiftTime() const {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const ManagerScene* scene = host().Locate<ManagerScene>();
    if (!gameplay || !scene) return false;
    if (gameplay->isDemo || gameplay->isTutorial || gameplay->IsSandbox) return false;
    if (gameplay->gameMode == kMeleeOnly || AI::DrivesThePlayer(host())) return false;
    if (scene->isLoading || scene->currentSceneIndex < BuildIndex::kFirstArena) return false;
    if (IsOnlineMatch(host())) return false;
    if (IsGamePaused(host())) return false;
    const Character* left = gameplay->leftCharacter.get();
    const Character* right = gameplay->rightCharacter.get();
    return left && right && !left->isDefeated && !right->isDefeated && !gameplay->IsFightDecided();
}

void GiftGemTimer::Update() {
    if (!IsGiftTime()) return;
    const float dt = host().time.deltaTime;
    fightSeconds_ += dt;
    if (secondsToNextGift > 0.0f) secondsToNextGift -= dt;
    if (secondsToNextGift > 0.0f || fightSeconds_ < settleSeconds) return;
    // A gem due waits for a weapon in the player's hands, this fight or a later one.
    if (!HoldsRangedItem(host().Locate<ManagerGameplay>()->leftCharacter.get())) return;
    // One at a time: a gem still crossing keeps the next one waiting.
    if (gem_ || !host().FindObjectsOfType<Fly>().empty()) return;
    host().Locate<ManagerGameplay>()->SpawnGiftGem();
    const std::vector<Fly*> released = host().FindObjectsOfType<Fly>();
    if (!released.empty()) gem_ = released.front();
    secondsToNextGift = host().random.Range(minSecondsBetweenGifts, maxSecondsBetweenGifts);
}

}  // namespace Brawlmere
