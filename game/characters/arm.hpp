#pragma once
// One of a fighter's two arms: reaches its hand for a target by two-link inverse kinematics and
// holds at most one item; without a ranged item it hangs free (relaxed).
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/network_behaviour.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Character;
class Item;
class Limb;

class Arm : public engine::NetworkBehaviour {
public:
    engine::Vec2 aimPoint;
    Character* character = nullptr;
    engine::Vec2 handPositionOnThrow;
    engine::Vec2 startPoint;
    engine::Vec2 goalPoint;
    engine::Transform* ik = nullptr;
    float inaccuracy = 0.0f;
    engine::Vec2 innacuratePoint;
    bool isFakeAim = false;
    bool isMyTurn = false;
    bool isAiming = false;
    bool isRecoiling = false;
    bool isRestoring = false;
    bool isRelaxed = false;
    bool isIKEnabled = false;
    bool isIKInverted = false;
    engine::Handle<Item> item;
    Arm* otherArm = nullptr;
    std::vector<engine::Rigidbody2D*> rigidbodies;
    float savedUpperArmRotation = 0.0f;
    float savedForearmRotation = 0.0f;
    float savedHandRotation = 0.0f;
    engine::Transform* upperArm = nullptr;
    engine::Transform* forearm = nullptr;
    engine::Transform* hand = nullptr;
    engine::Transform* mount = nullptr;
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float lerp = 0.0f;
    Limb* upperArmLimb = nullptr;
    Limb* forearmLimb = nullptr;
    Limb* handLimb = nullptr;

    bool hasItem() const { return static_cast<bool>(item); }
    bool hasRangedItem() const;
    bool holdsTwoHandedItem() const;

    // The aim point in the world, through the scene's camera (as given without one).
    engine::Vec2 AimPoint() const;
    // [screen x, screen y]: aim and fire at that point of the screen.
    void AimAt(engine::NetValueList info);
    void GiveItem(const TemplateRef& itemPrefab);
    void DropItem();
    void Relax();
    void UnRelax();
    // Turns the three parts so the hand reaches for `ik`.
    void UpdateIK();
    // Moves the hand target along the aim, the recoil and the return; fires at the aim's end.
    void MoveIK();

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool AnimationRuns() const;
    void AimAtScreen(float x, float y);
    // The "AimAt" call: the owner's aim as a world point, which this peer's camera turns into
    // its own screen point (window sizes differ between peers).
    void AimAtWorld(float x, float y);
    void EndAim();
    void EndRecoil();
    // The point reached from `from` toward `to` by at most `reach`.
    static engine::Vec2 Toward(engine::Vec2 from, engine::Vec2 to, float reach);
};

}  // namespace Brawlmere
