#pragma once
// A sandbox zombie: a ragdoll that keeps itself upright, turns to the nearest brain, shuffles to
// it with alternating foot impulses, grabs it with both hands, lifts it to its mouth and bites
// until it bursts, then looks for the next. Its parts' hits drain its health (the head's kill at
// once); dead, it goes limp, lies a while and fades out.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class AudioSource;
struct Collision2D;
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class TargetJoint2D;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Brain;
class BrainRegistry;
class Character;

// The zombie's own instance of a sprite's look. "_FadeAmount" runs from 0 (as drawn) to 1 (gone);
// this renderer shows it as transparency.
struct ZombieMaterial {
    static constexpr std::string_view kFadeAmount = "_FadeAmount";
    engine::Handle<engine::SpriteRenderer> renderer;
    float alpha = 1.0f;
    void SetFloat(std::string_view name, float value);
};

class Zombie : public engine::Component {
public:
    float health = 10.0f;
    float handsToBrainForce = 5.0f;
    float handsToBrainForceOriginal = 5.0f;
    float timeBeforeOriginalHandsForce = 0.5f;
    float distanceToImpulsePushHandsToBrain = 1.0f;
    float handsToBrainImpulsePushMultiplier = 4.0f;
    float handsToBrainDampingRatio = 1.0f;
    // The most a hand's pull may exert: enough to carry a brain and swing the arm, never
    // enough to lift the zombie off its feet or fling it.
    float handsMaxForce = 1000.0f;
    engine::Handle<engine::Rigidbody2D> fHand, bHand;
    engine::Handle<engine::TargetJoint2D> bHandTargetJoint, fHandTargetJoint;
    float stabilizerRayDistanceFromHeadToGround = 1.5f;
    float stabilizerForce = 550.0f;
    engine::Transform *bUpperLeg = nullptr, *bForeLeg = nullptr, *fUpperLeg = nullptr,
                      *fForeLeg = nullptr;
    engine::Transform* hips = nullptr;
    float hipsInitialXScale = 1.0f;
    engine::Handle<engine::Rigidbody2D> head;
    engine::Transform *bShoulder = nullptr, *fShoulder = nullptr;
    engine::Handle<engine::Rigidbody2D> bFoot, fFoot;
    float feetForce = 3.0f;
    float feetForceTowardsBrain = 4.0f;
    float pauseBetweenSteps = 1.0f;
    bool bFootTurn = false;
    engine::Handle<Character> character;
    engine::Handle<Brain> closestBrain;
    std::vector<engine::Handle<engine::HingeJoint2D>> joints;
    bool hasTurnedLeft = false;
    engine::Handle<Brain> brainInHands;
    bool hasBrain = false;
    float timeBetweenBites = 1.0f;
    float biteDamage = 1.0f;
    std::vector<engine::Handle<engine::Collider2D>> colliders;
    float handsToMouthForceMultiplier = 5.0f;
    float timeBeforeBiteForHandToReachMouth = 0.25f;
    std::vector<ZombieMaterial> materials;
    bool isDead = false;
    float timeBeforeFade = 5.0f;
    float fade = -0.1f;
    float fadeSpeed = 0.5f;
    engine::Handle<engine::AudioSource> soundEmitter;
    engine::AudioClipPtr EatSound, TakeSound, WonderSound1, WonderSound2, DeathSound;

    // A hand touched the brain it hunts: the hand holds it.
    void TouchedBrain(engine::Rigidbody2D& handRb, Brain& brain);
    // The zombie's parts lower its health by what they took.
    void TakeDamage(float damage);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine FindClosestBrain();
    engine::Routine TurnToBrain();
    engine::Routine TryToReachBrain();
    engine::Routine WalkToBrain();
    engine::Routine EatBrain();
    engine::Routine Moan();
    void StartRoutines();
    void FlipJoints();
    void Die();
    void Stabilize();
    void DriveHands();
    void DriveHand(engine::Handle<engine::TargetJoint2D>& joint,
                   const engine::Handle<engine::Rigidbody2D>& hand, engine::Vec2 target);
    void RemoveHandJoints();
    void LetGoOfBrain();
    void Play(const engine::AudioClipPtr& clip);
    Brain* LiveClosestBrain() const;
    Brain* LiveBrainInHands() const;
    // The host's sandbox population, which counts it from Awake until it goes.
    BrainRegistry* brains_ = nullptr;
};

// On each of the zombie's hands: grabs the hunted brain on contact.
class ZombieHand : public engine::Component {
public:
    engine::Handle<Zombie> zombie;
    engine::Handle<engine::Rigidbody2D> rigidBody;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Brawlmere
