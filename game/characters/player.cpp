/*
 * Runs the local player's fighter from the frame's pointer sample. Update first settles who owns
 * the fighter, whether time runs and whether it is defeated, then handles taps and repeated fire,
 * and last the ragdoll flight of an unarmed fighter. The flight shares two handles, the grabbed
 * limb and the spring on it, which LetGo clears together. Firing or flying also wakes the computer
 * opponent, except in the tutorial.
 */
#include "game/characters/player.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/target_joint2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_service.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/holster.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/manager_input.hpp"
#include "game/content/build_indices.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/item.hpp"
#include "game/settings/manager_settings.hpp"

namespace Brawlmere {

namespace {
constexpr int kMeleeOnly = 1;
constexpr int kRangedOnly = 2;
// A tap this close to the own chest is not a shot.
constexpr float kChestRadius = 1.0f;

// A missing limb counts as lost, so callers can pass null.
bool Alive(const Limb* limb) {
    return limb && !limb->isDeactivated;
}

bool InTutorial(const engine::Host& host) {
    return PlaysTutorial(host);
}

// Without a gameplay manager flight is allowed; with one, the ranged-only mode forbids it outside
// the tutorial.
bool FlightAllowed(const engine::Host& host) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    return !gameplay || gameplay->gameMode != kRangedOnly || gameplay->isTutorial;
}
}  // namespace

void Player::Awake() {
    character = gameObject().GetComponent<Character>();
    if (character) backHandLimb = character->BackHand;
}

void Player::Start() {
    // Drawn above the opponent.
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->sortingOrder += 1000;
    gameObject().SetName("Player");
}

void Player::WakeTheOpponent() {
    if (InTutorial(host())) return;
    if (const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>())
        if (AI* ai = gameplay->ai.get()) ai->WakeUp();
}

void Player::Update() {
    if (!character) return;
    // The other player's fighter: its owner plays it; here only its drawn melee item shows.
    if (!character->isMine()) {
        if (!character->hasItems() && Alive(backHandLimb) && !gotMelee) DrawMelee();
        return;
    }
    const auto* ui = host().GetService<engine::UiService>();
    ManagerInput* input = host().Locate<ManagerInput>();
    const ManagerInput::Sample& pointer = ManagerInput::PointerOf(input);
    // Taken before the pause check below, so the flag stays current while time stands still.
    isTouchingUI = ui && (ui->IsPointerOverUI(pointer.screenPoint) || ui->IsPressOnUI());
    if (host().time.timeScale == 0.0f) return;
    // A defeated fighter must drop its spring here, since Drag is no longer reached from this
    // point on.
    if (character->isDefeated) {
        LetGo();
        if (input) input->DisableJoystick();
        return;
    }
    // Without a chest part this is false, and a tap anywhere is then treated as a shot.
    const bool overChest =
        character->Part(BodyPart::Chest) &&
        engine::Vec2::Distance(pointer.worldPoint, character->Part(BodyPart::Chest)->position()) <=
            kChestRadius;
    if (!isTouchingUI && pointer.hasTap) Tap(overChest);
    if (!isTouchingUI && pointer.hasHold && !overChest) KeepFiring();
    // Read after Tap, because a tap on the chest may just have dropped the weapons; the flight can
    // then begin in this same frame.
    const bool armed = character->hasItems();
    if (!armed && !character->isCustomizeable) {
        if (input) {
            if (ManagerData::Of(host()).isUsingJoystick())
                input->EnableJoystick();
            else
                input->DisableJoystick();
        }
        if (FlightAllowed(host())) Drag();
    } else if (input) {
        input->DisableJoystick();
    }
}

void Player::Tap(bool overChest) {
    const ManagerGameplay* gameplay = host().Locate<ManagerGameplay>();
    Arm* back = character->backArm;
    Arm* front = character->frontArm;
    if (character->hasItems()) {
        if (!overChest) {
            // An empty back hand would never pass the turn on, so the front arm is given it here.
            if (back && !back->hasItem() && front) front->isMyTurn = true;
            // The back arm wins if both have the turn. With weapons in both hands and the turn on
            // the front arm, the front one fires; if neither has the turn, the tap does nothing.
            Arm* arm = back && back->hasItem() && back->isMyTurn      ? back
                       : front && front->hasItem() && front->isMyTurn ? front
                                                                      : nullptr;
            if (arm) {
                Aim(*arm);
                WakeTheOpponent();
            }
        } else if (!character->isCustomizeable &&
                   (!gameplay || gameplay->gameMode != kRangedOnly || gameplay->isTutorial)) {
            // A tap on the own chest throws the weapons away for the melee item.
            character->DropItems();
            if (Alive(backHandLimb) && !gotMelee) DrawMelee();
        }
    } else if (!character->isCustomizeable && gameplay && gameplay->gameMode == kMeleeOnly &&
               Alive(backHandLimb) && !gotMelee) {
        // In the melee-only mode an unarmed fighter draws its item on a tap anywhere, without
        // needing the chest.
        DrawMelee();
    }
}

void Player::KeepFiring() {
    for (Arm* arm : {character->backArm, character->frontArm}) {
        if (!arm || !arm->item || !arm->item->isAutomatic) continue;
        // An arm still aiming, recoiling or restoring is skipped, so holding the finger down
        // starts the next shot only when the last one has run its course.
        if (arm->isAiming || arm->isRecoiling || arm->isRestoring || !arm->isMyTurn) continue;
        Aim(*arm);
        WakeTheOpponent();
    }
}

void Player::Aim(Arm& arm) {
    const ManagerInput::Sample& pointer = ManagerInput::PointerOf(host().Locate<ManagerInput>());
    // The aim travels as screen coordinates, x then y, not as the world point.
    arm.AimAt({engine::NetValue(pointer.screenPoint.x), engine::NetValue(pointer.screenPoint.y)});
}

void Player::DrawMelee() {
    // With nothing in the holster or no melee template, gotMelee stays false and a later call can
    // try again. Callers check gotMelee first, since this method does not.
    if (!HoldsHolsteredItem(*character) || !meleePrefab) return;
    gotMelee = true;
    DrawHolsteredItem(*character, meleePrefab);
}

Limb* Player::ChooseFlownLimb() {
    if (Alive(backHandLimb) && !gotMelee) DrawMelee();
    // After the draw the back hand is held, until fixedWhenNoMelee is set and that hand is lost as
    // well. In the other cases the vital limb is held.
    if (gotMelee && !(fixedWhenNoMelee && !Alive(backHandLimb))) return backHandLimb;
    return character->VitalLimb();
}

Limb* Player::NearestActiveLimb(engine::Vec2 point, float within) const {
    Limb* nearest = nullptr;
    // Starting from the limit makes it inclusive. With a limit of 2 and limbs at 3, 1.5 and 1.5,
    // the first is passed over and the last one wins the tie; with none in reach the result is
    // null.
    float best = within;
    for (Limb* limb : character->activeLimbs) {
        if (!limb) continue;
        const float d = engine::Vec2::Distance(point, limb->transform().position());
        if (d <= best) {
            best = d;
            nearest = limb;
        }
    }
    return nearest;
}

void Player::HoldWithSpring(Limb& limb, engine::Vec2 anchor, engine::Vec2 target) {
    // The anchor counts only when the spring is created; later calls just move the target. To hold
    // another limb, LetGo must come first, or the old spring would go on pulling the old limb.
    if (!targetJoint) {
        auto& joint = limb.gameObject().AddComponent<engine::TargetJoint2D>();
        joint.SetAutoConfigureTarget(false);
        joint.SetAnchor(anchor);
        joint.SetDampingRatio(ManagerSettings::playerGrabDamping);
        joint.SetFrequency(ManagerSettings::playerGrabFrequency);
        targetJoint = &joint;
    }
    targetJoint->SetTarget(target);
}

void Player::LetGo() {
    // The joint is destroyed before its handle is cleared, as the handle is what leads to it.
    if (targetJoint) host().Destroy(*targetJoint);
    targetJoint.reset();
    grabbedLimb.reset();
}

void Player::Drag() {
    if (character->isDefeated) {
        LetGo();
        return;
    }
    ManagerInput* input = host().Locate<ManagerInput>();
    const ManagerInput::Sample& pointer = ManagerInput::PointerOf(input);
    if (ManagerData::Of(host()).isUsingJoystick()) {
        if (input && input->IsJoystickInUse() && pointer.hasHold) {
            character->Ragdoll();
            WakeTheOpponent();
            if (Limb* limb = ChooseFlownLimb()) {
                // The choice is made anew each frame, so the held limb can change in mid-flight,
                // for example from the vital limb to the back hand. The old spring has to go
                // before the new limb gets one.
                if (grabbedLimb.get() != &limb->gameObject()) LetGo();
                grabbedLimb = &limb->gameObject();
                HoldWithSpring(*limb, {}, input->JoystickDragWorldPoint());
            }
        }
    } else {
        if (pointer.hasTap) {
            const engine::Vec2 at = pointer.worldPoint;
            const Character* opponent = character->opponent.get();
            // Once the opponent is defeated, the nearest limb within reach can be grabbed. Until
            // then the tap must land near the gem, and the limb is chosen by the melee rule
            // instead.
            if (opponent && opponent->isDefeated) {
                Limb* limb = NearestActiveLimb(at, ManagerSettings::playerDragDistance);
                grabbedLimb = limb ? &limb->gameObject() : nullptr;
            } else if (character->gem && engine::Vec2::Distance(at, character->gem->position()) <=
                                             ManagerSettings::playerDragDistance) {
                Limb* limb = ChooseFlownLimb();
                grabbedLimb = limb ? &limb->gameObject() : nullptr;
            }
        }
        if (!grabbedLimb) return;
        if (pointer.hasHold) {
            WakeTheOpponent();
            character->Ragdoll();
            auto* limb = grabbedLimb->GetComponent<Limb>();
            if (limb && !targetJoint) {
                // The anchor is where the spring grips the limb, in the limb's own space. It is
                // worked out once, as the hold begins.
                engine::Vec2 anchor;
                const engine::Transform& t = limb->transform();
                if (limb == character->VitalLimb() && character->gem) {
                    anchor = t.InverseTransformPoint(character->gem->position());
                } else if (limb->spriteRenderer) {
                    engine::Rect bounds;
                    engine::Vec2 nearest = t.position();
                    // The finger is clamped into the picture's bounds: with bounds from x 1 to 3,
                    // a finger at 4.5 grips at 3, and one at 2 grips right there. Without bounds
                    // the limb's centre is used.
                    if (limb->spriteRenderer->GetWorldBounds(bounds))
                        nearest = {
                            std::clamp(pointer.worldPoint.x, bounds.x, bounds.x + bounds.width),
                            std::clamp(pointer.worldPoint.y, bounds.y, bounds.y + bounds.height)};
                    anchor = t.InverseTransformPoint(nearest);
                }
                HoldWithSpring(*limb, anchor, pointer.worldPoint);
            } else if (targetJoint) {
                targetJoint->SetTarget(pointer.worldPoint);
            }
        }
    }
    // The flight goes on until the finger lets go or the flown limb is lost.
    const Limb* flown = grabbedLimb ? grabbedLimb->GetComponent<Limb>() : nullptr;
    const bool backHolds = character->backArm && character->backArm->hasItem();
    // The flight ends on release, on loss of the held limb, or when the drawn melee item has left
    // the back hand. In that last case the flag set below lifts the third condition, so the next
    // grab is not cut short for the same reason.
    const bool goesOn = !pointer.hasRelease && (!grabbedLimb || Alive(flown)) &&
                        (fixedWhenNoMelee || !gotMelee || backHolds);
    if (goesOn) return;
    // The drawn melee item is gone: from now on the flight holds the gem's limb.
    if (!fixedWhenNoMelee && gotMelee && !backHolds) fixedWhenNoMelee = true;
    LetGo();
}

}  // namespace Brawlmere
