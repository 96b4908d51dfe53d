#include "game/characters/arm.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/two_link_ik.hpp"
#include "game/props/item.hpp"

namespace Brawlmere {

void Arm::Awake() {
    inaccuracy = host().random.Range(0.0f, 0.8f);
    if (upperArm && forearm)
        upperArmLength = engine::Vec2::Distance(upperArm->position(), forearm->position());
    if (forearm && hand)
        forearmLength = engine::Vec2::Distance(forearm->position(), hand->position());
    auto limbOf = [](engine::Transform* t) {
        return t ? t->gameObject().GetComponent<Limb>() : nullptr;
    };
    upperArmLimb = limbOf(upperArm);
    forearmLimb = limbOf(forearm);
    handLimb = limbOf(hand);
}

// Without a ranged item an arm hangs free from the start, unless it holds the grip of the other
// arm's two-handed item (given before this runs).
void Arm::Start() {
    if (!hasRangedItem() && !(otherArm && otherArm->holdsTwoHandedItem())) Relax();
}

void Arm::Update() {
    for (Limb* limb : {upperArmLimb, forearmLimb, handLimb})
        if (limb && limb->isDeactivated) isIKEnabled = false;
    if (hasItem() && AnimationRuns()) {
        if (upperArm) savedUpperArmRotation = upperArm->rotation();
        if (forearm) savedForearmRotation = forearm->rotation();
        if (hand) savedHandRotation = hand->rotation();
    }
    if (character && character->isDefeated) Relax();
}

// The animation does not move an arm that holds an item.
void Arm::LateUpdate() {
    if (hasItem() && AnimationRuns()) {
        if (upperArm) upperArm->SetRotation(savedUpperArmRotation);
        if (forearm) forearm->SetRotation(savedForearmRotation);
        if (hand) hand->SetRotation(savedHandRotation);
    }
    if (!isIKEnabled) return;
    if (hasItem() && (isAiming || isRecoiling || isRestoring)) MoveIK();
    if (otherArm && otherArm->holdsTwoHandedItem()) UpdateIK();
}

void Arm::UpdateIK() {
    if (!ik || !upperArm || !forearm || !hand || !character) return;
    const bool mirrored = character->isMirrored;
    const engine::Vec2 d = ik->position() - upperArm->position();
    engine::Vec2 target{mirrored ? -d.x : d.x, d.y};
    // A two-handed item is held short by the grip's distance, so the other hand can reach the
    // grip; the hand then turns the item back onto the aim.
    const bool heldShort = holdsTwoHandedItem() && item->grip;
    if (heldShort) {
        const float gripLength = (item->grip->position() - item->transform().position()).Length();
        const float length = target.Length();
        const float held = std::min(length, upperArmLength + forearmLength) - gripLength;
        if (length > 0.0f && held > 0.0f) target = target * (held / length);
    }
    const TwoLinkAngles q = SolveTwoLinkIk(target, upperArmLength, forearmLength, isIKInverted);
    // Rotation 0 of an arm part hangs it down, so the x axis of the solution is 90 degrees on.
    upperArm->SetRotation(mirrored ? -90.0f - q.shoulder : q.shoulder + 90.0f);
    forearm->SetLocalRotation(q.elbow);
    const float onAim =
        heldShort ? std::atan2(target.y, target.x) * engine::kRad2Deg - q.shoulder - q.elbow : 0.0f;
    hand->SetLocalRotation((mirrored ? -ik->localRotation() : ik->localRotation()) + onAim);
}

void Arm::Relax() {
    if (isRelaxed) return;
    isRelaxed = true;
    isIKEnabled = false;
    for (engine::Rigidbody2D* body : rigidbodies)
        if (body) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void Arm::UnRelax() {
    isRelaxed = false;
    isIKEnabled = true;
    if (character && character->isRagdoll) return;
    for (engine::Rigidbody2D* body : rigidbodies)
        if (body) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

}  // namespace Brawlmere
