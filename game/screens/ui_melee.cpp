/*
 * Answers a punch or kick by waking the opponent, turning the player into a ragdoll and pushing
 * one hand or foot at a random limb of the opponent. Start finds the player and the four bodies
 * once; Punch and Kick pass their pair to Strike, which leaves the choice of body and target to
 * Throw. Update turns a button off once both limbs of its pair are lost.
 */
#include "game/screens/ui_melee.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/item.hpp"
#include "game/screens/jump_controls.hpp"

namespace Brawlmere {

namespace {

engine::Rigidbody2D* BodyOf(engine::Transform* part) {
    return part ? part->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
}

// A missing body, or one without a Limb, counts as lost, so callers can pass null.
bool Alive(const Character* character, engine::Rigidbody2D* body) {
    if (!character || !body) return false;
    const auto* limb = body->gameObject().GetComponent<Limb>();
    return limb && !limb->isDeactivated;
}

}  // namespace

void UIMelee::Start() {
    player = UIControls::PlayerCharacter(host());
    // Without a player the arrays stay null, and Update and Strike return early.
    if (!player) return;
    hands = {BodyOf(player->Part(BodyPart::BackHand)), BodyOf(player->Part(BodyPart::FrontHand))};
    feet = {BodyOf(player->Part(BodyPart::BackFoot)), BodyOf(player->Part(BodyPart::FrontFoot))};
}

void UIMelee::Update() {
    if (!player) return;
    // One living hand is enough to keep the button.
    if (punch && !Alive(player, hands[0]) && !Alive(player, hands[1])) punch->interactable = false;
    if (kick && !Alive(player, feet[0]) && !Alive(player, feet[1])) kick->interactable = false;
}

bool UIMelee::Throw(const std::array<engine::Rigidbody2D*, 2>& bodies, float force,
                    bool preferBack) {
    std::vector<engine::Rigidbody2D*> living;
    for (engine::Rigidbody2D* body : bodies)
        if (Alive(player, body)) living.push_back(body);
    if (living.empty()) return false;
    auto& random = host().random;
    engine::Rigidbody2D* body =
        living[static_cast<size_t>(random.Range(0, static_cast<int>(living.size())))];
    // A drawn melee item sits in the back hand: punches swing it.
    if (preferBack && Alive(player, bodies[0]) && player->backArm && player->backArm->hasItem() &&
        !player->backArm->hasRangedItem())
        body = bodies[0];

    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    const AI* ai = gameplay ? gameplay->ai.get() : nullptr;
    const Character* opponent = ai ? ai->character : nullptr;
    // Having no target still counts as a throw: false would make Strike turn the button off, which
    // is for a pair with no living limb left.
    if (!opponent || opponent->activeLimbs.empty()) return true;
    const auto& limbs = opponent->activeLimbs;
    const Limb* target =
        limbs[static_cast<size_t>(random.Range(0, static_cast<int>(limbs.size())))];
    if (!target) return true;
    // Only the direction is kept, so the push is as strong from afar as from near: an offset of
    // (3, 4) becomes (0.6, 0.8).
    const engine::Vec2 direction =
        (target->transform().position() - body->gameObject().transform().position()).Normalized();
    body->AddForce(direction * force);
    return true;
}

void UIMelee::Strike(const std::array<engine::Rigidbody2D*, 2>& bodies, float force,
                     bool preferBack, engine::Button* button) {
    if (!player) return;
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    if (AI* ai = gameplay ? gameplay->ai.get() : nullptr) ai->WakeUp();
    player->Ragdoll();
    if (!Throw(bodies, force, preferBack) && button) button->interactable = false;
}

void UIMelee::Punch() {
    Strike(hands, handsForce, true, punch.get());
}

void UIMelee::Kick() {
    Strike(feet, feetForce, false, kick.get());
}

}  // namespace Brawlmere
