#pragma once
// Turns the player's touches into the fighter's actions: with ranged weapons a tap shoots at
// the tap; without them the fighter flies as a ragdoll, one limb pulled by a spring toward the
// joystick's handle or, with the joystick off, toward the finger that grabbed it.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class GameObject;
class TargetJoint2D;
}  // namespace engine

namespace Brawlmere {

class Arm;
class Character;
class Limb;

class Player : public engine::Component {
public:
    Limb* backHandLimb = nullptr;
    Character* character = nullptr;
    bool gotMelee = false;
    bool fixedWhenNoMelee = false;
    engine::Handle<engine::GameObject> grabbedLimb;
    TemplateRef meleePrefab;
    engine::Handle<engine::TargetJoint2D> targetJoint;
    bool isTouchingUI = false;

    void Drag();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void WakeTheOpponent();
    // A tap: shoot at it, or on the own chest drop the weapons and draw the melee item.
    void Tap(bool overChest);
    // Automatic weapons fire again while the finger stays down.
    void KeepFiring();
    void Aim(Arm& arm);
    void DrawMelee();
    // The limb the flight holds: the back hand once the melee item is drawn, else the gem's.
    Limb* ChooseFlownLimb();
    void HoldWithSpring(Limb& limb, engine::Vec2 anchor, engine::Vec2 target);
    void LetGo();
    Limb* NearestActiveLimb(engine::Vec2 point, float within) const;
};

}  // namespace Brawlmere
