// The arm's weapon work: taking and dropping items, the aim that fires at its end, the recoil
// and the return to the aim.
#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/net/network_view.hpp"
#include "engine/net/remote_method_table.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/character.hpp"
#include "game/characters/computer_aim.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/props/item.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {

// How far past its length an arm reaches for an aim point.
constexpr float kReachMargin = 0.15f;
// A thrower's hand swings back this far toward the chest, and comes back this far.
constexpr float kThrowSwing = 1.0f;
constexpr float kThrowReturn = 0.3f;

}  // namespace

bool Arm::hasRangedItem() const {
    return item && !item->isMelee;
}

bool Arm::holdsTwoHandedItem() const {
    return item && item->isTwoHanded;
}

// Update saves the arm's rotations and LateUpdate puts them back only while this holds; without a
// running animator there is nothing to undo.
bool Arm::AnimationRuns() const {
    return character && character->animator && character->animator->isActiveAndEnabled();
}

// These names must match the ones passed to Call below. The aim travels as a world point, so it
// arrives at AimAtWorld and not at AimAt, which takes screen points.
void Arm::DeclareRemoteMethods(engine::RemoteMethodTable& table) {
    table.Add("AimAt", *this, &Arm::AimAtWorld);
    table.Add("DropItem", *this, &Arm::DropItem);
}

// Worked out afresh from the stored screen point, so when the camera moves during a shot, the
// world point moves with it.
engine::Vec2 Arm::AimPoint() const {
    const engine::Camera* camera = SceneCamera(host());
    return camera ? camera->ScreenToWorldPoint(aimPoint) : aimPoint;
}

// From (0, 0) toward (3, 4) with a reach of 1, the length is 5 and the result (0.6, 0.8); with a
// reach of 5 or more it is the target itself. The zero-length test avoids dividing by zero.
engine::Vec2 Arm::Toward(engine::Vec2 from, engine::Vec2 to, float reach) {
    const engine::Vec2 d = to - from;
    const float length = d.Length();
    if (length <= reach || length <= 0.0f) return to;
    return from + d * (reach / length);
}

void Arm::AimAt(engine::NetValueList info) {
    if (info.size() < 2) return;
    AimAtScreen(info[0].Or(0.0f), info[1].Or(0.0f));
}

void Arm::AimAtWorld(float x, float y) {
    const engine::Camera* camera = SceneCamera(host());
    const engine::Vec2 screen = camera ? camera->WorldToScreenPoint({x, y}) : engine::Vec2{x, y};
    AimAtScreen(screen.x, screen.y);
}

void Arm::AimAtScreen(float x, float y) {
    if (!item || !upperArm || !hand || !decidesHere()) return;
    if (isMine())
        if (auto* view = networkView()) {
            const engine::Camera* camera = SceneCamera(host());
            const engine::Vec2 world =
                camera ? camera->ScreenToWorldPoint({x, y}) : engine::Vec2{x, y};
            view->Call("AimAt", engine::RemoteTarget::Others, world.x, world.y);
        }
    // The turn is given up here but passed on only when the hand arrives, in MoveIK, which
    // staggers the two arms. An arm without an armed partner keeps its turn.
    if (otherArm && otherArm->hasItem()) isMyTurn = false;
    aimPoint = {x, y};
    const engine::Vec2 aim = AimPoint();
    if (character) character->lastAimPoint = aim;
    startPoint = item->isThrowable ? upperArm->position() : hand->position();
    goalPoint = Toward(upperArm->position(), aim, upperArmLength + forearmLength + kReachMargin);
    auto& random = host().random;
    // Rolled once per aim and not per frame, so a computer fighter's aim is off by a steady amount
    // instead of trembling.
    innacuratePoint = {0.0f, random.Range(-inaccuracy, inaccuracy)};
    lerp = 0.0f;
    isAiming = true;
    if (character && character->Part(BodyPart::Hips)) {
        const Limb* hips = character->LimbOf(character->Part(BodyPart::Hips));
        const float hx = character->Part(BodyPart::Hips)->position().x;
        if (hips && !hips->isDeactivated &&
            ((character->isMirrored && aim.x > hx) || (!character->isMirrored && aim.x < hx)))
            character->TurnAround();
    }
}

// One lerp from 0 to 1 between startPoint and goalPoint serves the aim, the recoil and the return
// in turn; the end of each phase sets the points for the next. LateUpdate calls this only while an
// item is held and one of the three flags is set.
void Arm::MoveIK() {
    if (!item || !ik || !upperArm || !hand || !character) return;
    const float reach = upperArmLength + forearmLength + kReachMargin;
    // A computer fighter's goal is renewed on every frame of the aim, so the hand follows a moving
    // gem; the player's goal stays where AimAtScreen put it.
    if (!character->isPlayer && isAiming && character->opponent && character->opponent->gem) {
        engine::Vec2 aim = ComputerAimPoint(*character->opponent, innacuratePoint);
        const auto* physics = host().GetService<engine::Physics2D>();
        if (physics && FiresLobbedShots(*item))
            aim = LobbedAimPoint(upperArm->position(), aim, item->projectileVelocity,
                                 -physics->gravity.y);
        goalPoint = Toward(upperArm->position(), aim, reach);
    }

    auto& random = host().random;
    float step;
    // The player's arm runs on unscaled time, so slowing the game does not slow it, while computer
    // fighters slow down too. With a speed of 4, a fire rate of 1 and a frame of 0.02 seconds, a
    // step is 0.04 to 0.08, about 17 frames per phase.
    if (character->isPlayer)
        step = ManagerSettings::playerAimingSpeed * item->firerate * random.Range(0.5f, 1.0f) *
               host().time.unscaledDeltaTime;
    else if (item->isAutomatic)
        step = ManagerSettings::aiAimingSpeed * 5.0f * item->firerate * random.Range(0.5f, 1.0f) *
               host().time.deltaTime;
    else
        step = ManagerSettings::aiAimingSpeed * random.Range(1.0f, 2.5f) * host().time.deltaTime;
    lerp += step;
    // Clamping to exactly 1 is what makes the equality test below reliable.
    if (lerp >= 1.0f) {
        lerp = 1.0f;
        if (otherArm && otherArm->hasItem()) otherArm->isMyTurn = true;
    }
    ik->SetPosition(engine::Vec2::Lerp(startPoint, goalPoint, lerp));

    // The else-if chain ends one phase per frame: EndAim sets isRecoiling, which must not count as
    // finished at once.
    if (lerp == 1.0f) {
        if (isAiming)
            EndAim();
        else if (isRecoiling)
            EndRecoil();
        else if (isRestoring) {
            lerp = 0.0f;
            isRestoring = false;
        }
    }
    UpdateIK();
}

// The arm is posed at its goal before firing, so the item acts from the final hand position and
// not last frame's.
void Arm::EndAim() {
    UpdateIK();
    // Firing may drop the item (a one-throw throwable), so look at it again afterwards.
    if (isFakeAim)
        isFakeAim = false;
    else if (item)
        item->Action();
    handPositionOnThrow = startPoint = hand->position();
    if (item && item->isThrowable) {
        item->gameObject().SetActive(false);
        const Limb* chest = character->LimbOf(character->Part(BodyPart::Chest));
        const engine::Transform* toward =
            chest && !chest->isDeactivated ? character->Part(BodyPart::Chest) : upperArm;
        goalPoint = Toward(hand->position(), toward->position(), kThrowSwing);
    } else {
        // With the item gone the reach is 0, so the goal is the hand's own place.
        goalPoint = Toward(hand->position(), upperArm->position(), item ? item->recoilForce : 0.0f);
    }
    lerp = 0.0f;
    isAiming = false;
    isRecoiling = true;
}

void Arm::EndRecoil() {
    startPoint = ik->position();
    goalPoint = AimPoint();
    if (item && item->isThrowable) {
        item->gameObject().SetActive(true);
        // The hand comes back to a point close to the shoulder, on the side it threw from, not to
        // the aim.
        goalPoint = Toward(upperArm->position(), handPositionOnThrow, kThrowReturn);
    }
    lerp = 0.0f;
    isRecoiling = false;
    isRestoring = true;
}

void Arm::GiveItem(const TemplateRef& itemPrefab) {
    if (!itemPrefab || !mount) return;
    if (character && this == character->frontArm && otherArm && otherArm->holdsTwoHandedItem())
        return;
    engine::GameObject& copy = itemPrefab->Instantiate(host(), mount);
    Item* given = copy.GetComponent<Item>();
    if (!given) {
        // A template without the behaviour is no item: nothing is held.
        host().Destroy(copy);
        return;
    }
    // Dropping comes before UnRelax, because DropItem relaxes the arm, and before the new item is
    // stored, or the new one would be dropped. A melee item skips all this and leaves the arm as
    // it hangs.
    if (!given->isMelee) {
        DropItem();
        UnRelax();
        if (ik) ik->SetLocalRotation(0.0f);
        if (given->isTwoHanded && otherArm) {
            otherArm->DropItem();
            otherArm->UnRelax();
            if (otherArm->ik) otherArm->ik->SetLocalRotation(0.0f);
        }
        const bool back = character && this == character->backArm;
        isMyTurn = back;
        if (otherArm) otherArm->isMyTurn = !back;
        isIKEnabled = true;
    }
    item = given;
    given->SetOwnerAndSortingOrder(character);

    // The other hand's target becomes a child of the grip, so that hand follows the item wherever
    // this arm swings it.
    if (given->isTwoHanded && given->grip && otherArm && otherArm->ik) {
        otherArm->ik->SetParent(given->grip, false);
        otherArm->ik->SetLocalPosition({0.0f, 0.0f});
        otherArm->ik->SetLocalRotation(0.0f);
        otherArm->isIKEnabled = true;
    }
    if (auto* physics = host().GetService<engine::Physics2D>()) {
        if (character) IgnorePairs(*physics, character->colliders, given->itemColliders);
        if (otherArm && otherArm->item)
            IgnorePairs(*physics, given->itemColliders, otherArm->item->itemColliders);
    }
}

void Arm::DropItem() {
    Item* held = item.get();
    if (!held || !decidesHere()) return;
    if (isMine())
        if (auto* view = networkView()) view->Call("DropItem", engine::RemoteTarget::Others);
    Relax();
    // Undoes the grip hold: the other arm's target goes back under the character, keeping its
    // world position, before the item is let go, so it does not leave with it.
    if (held->isTwoHanded && otherArm) {
        otherArm->Relax();
        if (otherArm->ik && character) otherArm->ik->SetParent(&character->transform(), true);
    }
    if (Trace* trace = Trace::Of(host()); trace && character)
        trace->ItemDropped(character->side, held->unlockName);
    held->Drop();
    item.reset();
    isMyTurn = false;
    // Passes the turn on, or the arm that is still armed could wait for a partner that no longer
    // fires.
    if (otherArm && otherArm->hasItem()) otherArm->isMyTurn = true;
}

}  // namespace Brawlmere
