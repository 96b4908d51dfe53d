#pragma once
// One of a fighter's two arms: reaches its hand for a target by two-link inverse kinematics and
// holds at most one item; without a ranged item it hangs free (relaxed).
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/net/network_behaviour.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Character;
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
    // The held item's object; the weapons give it its behaviour.
    engine::Handle<engine::GameObject> item;
    bool itemIsMelee = false;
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
    bool hasRangedItem() const { return hasItem() && !itemIsMelee; }

    void Relax();
    void UnRelax();
    // Turns the three parts so the hand reaches for `ik`.
    void UpdateIK();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Brawlmere
