#pragma once
// Drives a computer fighter: asleep until the player first acts (half a second in the demo),
// then it shoots at the opponent's gem, its arms taking turns, or without ranged weapons throws
// its ragdoll at the opponent's gem one limb at a time.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

class Arm;
class Character;
class Limb;

class AI : public engine::Component {
public:
    // The player's own fighter is driven by this controller too on this host (--autoplay): it
    // wakes by itself, and waking it counts as the player's first action.
    static bool DrivesThePlayer(const engine::Host& host);

    Limb* backHand = nullptr;
    Character* character = nullptr;
    bool didFakeRam = false;
    bool gotMelee = false;
    bool droppedItems = false;
    bool hasBeenDamagedForTutorial = false;
    bool isAwake = false;
    bool hasDecidedToCopycatPlayerFlyingThisRound = false;
    TemplateRef meleePrefab;
    float startAimingDelay = 0.0f;
    engine::Color gemColor = engine::Color::White();

    void WakeUp();
    void SetSoulColorWithHasSoul();
    engine::Routine WaitABit(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Shoot();
    void Ram();
    void DropAllItems();
    // The arm to fire next, or none; an automatic back item shortens the next wait.
    Arm* ChooseArm();
    void WakeTheOpponent();
};

}  // namespace Brawlmere
