/*
 * Polls the fight from Update and drives the buttons' visibility. Rearm shows them at the start
 * and after each scene load; Update hides them when there is no fighter to throw, when the fighter
 * turns ragdoll or when the mode is kMeleeOnly. The last two cases also set disabledOnce, which
 * stops further checks until the next Rearm. JumpLeft and JumpRight both end in JumpThePlayer,
 * which is static and finds all it needs through the host.
 */
#include "game/screens/jump_controls.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/character.hpp"
#include "game/characters/player.hpp"
#include "game/content/build_indices.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/manager_time.hpp"

namespace Brawlmere {

namespace {
constexpr int kMeleeOnly = 1;
}  // namespace

Character* UIControls::PlayerCharacter(const engine::Host& host) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    if (!gameplay || !gameplay->player) return nullptr;
    return gameplay->player->character;
}

// The tutorial leaves the opponent asleep. A missing AI, character or animator skips its own step
// alone, so time can still slow when no animation plays.
void UIControls::JumpThePlayer(engine::Host& host, bool left) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    const bool tutorial = gameplay && gameplay->isTutorial;
    if (!tutorial && gameplay)
        if (AI* ai = gameplay->ai.get()) ai->WakeUp();
    Character* character = PlayerCharacter(host);
    if (character && character->animator)
        character->animator->Play(left ? "Jump Left" : "Jump Right");
    // A short slow motion shows the throw, unless the player's own slow motion is on.
    // Before the HUD first showed (the sandbox started at once) there is none either.
    ManagerTime* time = host.Locate<ManagerTime>();
    // The tutorial slows time on every jump, even without slow-motion control or while time is
    // already slowed.
    if (time && ((time->hasSlowMotionControl && !time->isSlowMoted) || tutorial))
        time->EnableSlowMotion(true, 0.1f, 1.0f, 5.0f);
}

void UIControls::Awake() {
    host().Register(*this);
}

void UIControls::OnEnable() {
    if (auto* scene = host().Locate<ManagerScene>())
        loadedSubscription_ = scene->OnLoaded.Subscribe([this] { Rearm(); });
}

void UIControls::OnDisable() {
    if (auto* scene = host().Locate<ManagerScene>())
        scene->OnLoaded.Unsubscribe(loadedSubscription_);
}

void UIControls::OnDestroy() {
    host().Unregister(*this);
}

void UIControls::Start() {
    Rearm();
}

// The latch has to be cleared along with the showing: left set, it would make Update return early
// and keep the buttons up beside a ragdoll.
void UIControls::Rearm() {
    disabledOnce = false;
    if (jumpButtons) jumpButtons->SetActive(true);
}

void UIControls::Update() {
    if (!jumpButtons) return;
    // Only a player's fight in an arena has anyone to throw.
    const int index = CurrentSceneIndex(host());
    const Character* character = PlayerCharacter(host());
    // This hide leaves disabledOnce alone, but Update never shows the buttons itself, so they stay
    // off until Rearm.
    if (!character || index < BuildIndex::kFirstArena) {
        if (jumpButtons->activeSelf()) jumpButtons->SetActive(false);
        return;
    }
    if (disabledOnce) return;
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (character->isRagdoll || (gameplay && gameplay->gameMode == kMeleeOnly)) {
        jumpButtons->SetActive(false);
        disabledOnce = true;
    }
}

bool UIControls::AreJumpButtonsShown() const {
    return jumpButtons && jumpButtons->activeInHierarchy();
}

// Hiding comes first, without waiting for the ragdoll: AreJumpButtonsShown is false from here on,
// so a second arrow key press does not throw again.
void UIControls::JumpLeft() {
    if (jumpButtons) jumpButtons->SetActive(false);
    JumpThePlayer(host(), true);
}

void UIControls::JumpRight() {
    if (jumpButtons) jumpButtons->SetActive(false);
    JumpThePlayer(host(), false);
}

}  // namespace Brawlmere
