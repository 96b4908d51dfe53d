/*
 * Runs a ragdoll zombie from its set-up to its fade-out. Awake gathers the parts and registers
 * with the brain registry; Start faces the player and starts six routines, each with its own pace.
 * They work through shared fields: FindClosestBrain sets closestBrain, the turning, reaching and
 * walking routines act on it, and hasBrain switches the zombie from hunting to eating. Update
 * turns that state into hand pulls, while FixedUpdate keeps the body upright. A ZombieHand hitting
 * the hunted brain calls TouchedBrain; Die stops the routines and leaves Update to the fade.
 */
#include "game/sandbox/zombie.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/target_joint2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/damagable.hpp"
#include "game/sandbox/brain.hpp"
#include "game/sandbox/brain_registry.hpp"
#include "game/sandbox/sandbox_trace.hpp"

namespace Brawlmere {

namespace {

constexpr const char* kArenaLayer = "Arena";

// A colour from hue, saturation and value, all 0..1.
engine::Color FromHsv(float h, float s, float v) {
    // i is the sixth of the colour wheel the hue falls in, f the way through it. With h 0.5, s
    // 0.08 and v 1, i is 3 and f is 0, so the result is {0.92, 1, 1}, a pale cyan.
    const float i = std::floor(h * 6.0f);
    const float f = h * 6.0f - i;
    const float p = v * (1.0f - s), q = v * (1.0f - f * s), t = v * (1.0f - (1.0f - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

// The offset is added before the parent's transform, so it runs along the parent's axes and
// ignores the part's own rotation.
engine::Vec2 PointOn(const engine::Transform& part, engine::Vec2 localOffset) {
    const engine::Transform* parent = part.parent();
    return parent ? parent->TransformPoint(part.localPosition() + localOffset)
                  : part.position() + localOffset;
}

}  // namespace

// Fades relative to the sprite's starting alpha: at value 0.5 a sprite that began at 0.6 shows
// 0.3. Values below 0 count as 0, so the negative start of fade leaves the sprite as drawn.
void ZombieMaterial::SetFloat(std::string_view name, float value) {
    if (name != kFadeAmount || !renderer) return;
    renderer->color.a = alpha * (1.0f - std::clamp(value, 0.0f, 1.0f));
}

void Zombie::Awake() {
    soundEmitter = gameObject().GetComponentInChildren<engine::AudioSource>(true);
    fade = -0.1f;
    handsToBrainForceOriginal = handsToBrainForce;
    for (auto* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
        colliders.push_back(c);
    for (auto* j : gameObject().GetComponentsInChildren<engine::HingeJoint2D>(true))
        joints.push_back(j);
    if (hips) hipsInitialXScale = hips->localScale().x;
    if (auto* gameplay = host().Locate<ManagerGameplay>()) character = gameplay->leftCharacter;

    // One pale colour for the whole zombie; every sprite gets its own look to fade.
    auto& random = host().random;
    const float hue = random.Value();
    const float saturation = random.Range(0.0784314f, 0.0888889f);
    const engine::Color pale = FromHsv(hue, saturation, 1.0f);
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->color = {sprite->color.r * pale.r, sprite->color.g * pale.g,
                         sprite->color.b * pale.b, sprite->color.a};
        materials.push_back({sprite, sprite->color.a});
    }
    for (auto* part : gameObject().GetComponentsInChildren<Damagable>(true))
        part->OnZombieDamaged.Subscribe(*this, [this](float damage) { TakeDamage(damage); });
    // ZombieCame is matched by ZombieWent in OnDestroy, which keeps the population count right.
    // Without a registry FindClosestBrain waits on and no brain is hunted.
    brains_ = host().GetService<BrainRegistry>();
    if (brains_) brains_->ZombieCame();
}

void Zombie::OnDestroy() {
    if (brains_) brains_->ZombieWent();
    brains_ = nullptr;
}

// The zombie starts out facing right; if it stands to the right of the player it is mirrored here,
// before the routines run, so hasTurnedLeft and the joint limits agree from the start.
void Zombie::Start() {
    const Character* player = character.get();
    if (hips && player && player->Part(BodyPart::Hips) &&
        hips->position().x > player->Part(BodyPart::Hips)->position().x) {
        hips->SetLocalScale({-hipsInitialXScale, hips->localScale().y});
        hasTurnedLeft = true;
        FlipJoints();
    }
    StartRoutines();
}

void Zombie::StartRoutines() {
    StartCoroutine(FindClosestBrain());
    StartCoroutine(TurnToBrain());
    StartCoroutine(TryToReachBrain());
    StartCoroutine(WalkToBrain());
    StartCoroutine(EatBrain());
    StartCoroutine(Moan());
}

// Mirrors the hinge limits by changing their signs. A second call restores them, so callers must
// flip only when hasTurnedLeft changes, or the limits stop matching the side the body faces.
void Zombie::FlipJoints() {
    for (auto& joint : joints) {
        if (!joint || !joint->useLimits()) continue;
        const engine::JointAngleLimits2D limits = joint->limits();
        joint->SetLimits({-limits.min, -limits.max});
    }
}

// A brain whose object is already marked for destruction counts as gone, even while its handle
// still gives a pointer.
Brain* Zombie::LiveClosestBrain() const {
    Brain* brain = closestBrain.get();
    return brain && !brain->gameObject().destroyRequested() ? brain : nullptr;
}

Brain* Zombie::LiveBrainInHands() const {
    Brain* brain = brainInHands.get();
    return hasBrain && brain && !brain->gameObject().destroyRequested() ? brain : nullptr;
}

void Zombie::Play(const engine::AudioClipPtr& clip) {
    if (clip && soundEmitter) soundEmitter->PlayOneShot(clip);
}

// Each routine ends by starting a fresh copy of itself, for the zombie's whole life.
engine::Routine Zombie::FindClosestBrain() {
    co_await engine::WaitUntil{[this] { return !hasBrain; }};
    co_await engine::WaitUntil{[this] { return brains_ && !brains_->Live().empty(); }};
    if (head) closestBrain = brains_->ClosestTo(head->position());
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine(FindClosestBrain());
}

engine::Routine Zombie::TurnToBrain() {
    co_await engine::WaitUntil{[this] { return LiveClosestBrain() != nullptr; }};
    if (Brain* brain = LiveClosestBrain(); brain && hips) {
        engine::Vec2 scale = hips->localScale();
        if (brain->transform().position().x >= hips->position().x) {
            scale.x = hipsInitialXScale;
            if (hasTurnedLeft) {
                hasTurnedLeft = false;
                FlipJoints();
            }
        } else {
            scale.x = -hipsInitialXScale;
            if (!hasTurnedLeft) {
                hasTurnedLeft = true;
                FlipJoints();
            }
        }
        hips->SetLocalScale(scale);
    }
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine(TurnToBrain());
}

engine::Routine Zombie::TryToReachBrain() {
    co_await engine::WaitUntil{[this] { return !hasBrain && LiveClosestBrain() != nullptr; }};
    if (Brain* brain = LiveClosestBrain()) {
        const engine::Vec2 at = brain->transform().position();
        const bool near =
            (bHand && (at - bHand->position()).Length() < distanceToImpulsePushHandsToBrain) ||
            (fHand && (at - fHand->position()).Length() < distanceToImpulsePushHandsToBrain);
        if (near) {
            // The force is used as the hand joints' frequency: by default it goes from 5 to 20 for
            // half a second. Assigning the original afterwards also clears any other boost.
            handsToBrainForce *= handsToBrainImpulsePushMultiplier;
            Play(TakeSound);
            co_await engine::WaitForSeconds{timeBeforeOriginalHandsForce};
            handsToBrainForce = handsToBrainForceOriginal;
        }
    }
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine(TryToReachBrain());
}

engine::Routine Zombie::WalkToBrain() {
    co_await engine::WaitUntil{[this] { return !hasBrain && LiveClosestBrain() != nullptr; }};
    // A brain gone in the meantime skips the step; the turn stays with the same foot.
    if (Brain* brain = LiveClosestBrain(); brain && hips) {
        const engine::Vec2 from = hips->position();
        // Only the sideways distance counts: a brain 3 units to the left gives the direction (-1,
        // 0) and, by default, an impulse of -4. Straight above or below, the foot gets no push.
        const engine::Vec2 d{brain->transform().position().x - from.x, 0.0f};
        engine::Rigidbody2D* foot = bFootTurn ? bFoot.get() : fFoot.get();
        if (foot && d.SqrLength() > 0.0f)
            foot->AddForce(d.Normalized() * feetForceTowardsBrain, engine::ForceMode2D::Impulse);
        bFootTurn = !bFootTurn;
    }
    co_await engine::WaitForSeconds{pauseBetweenSteps};
    StartCoroutine(WalkToBrain());
}

engine::Routine Zombie::EatBrain() {
    co_await engine::WaitUntil{[this] { return hasBrain; }};
    // hasBrain is asked again after each wait because Update may let the brain go meanwhile. By
    // default a bite takes about 1.25 seconds: 1 of pause and 0.25 for the hands to reach the
    // mouth.
    co_await engine::WaitForSeconds{timeBetweenBites};
    if (hasBrain) {
        handsToBrainForce *= handsToMouthForceMultiplier;
        co_await engine::WaitForSeconds{timeBeforeBiteForHandToReachMouth};
        handsToBrainForce = handsToBrainForceOriginal;
        if (hasBrain) {
            if (Brain* brain = LiveBrainInHands()) {
                Play(EatSound);
                brain->bitten = true;
                if (brain->damagable) brain->damagable->Damage(biteDamage);
            } else {
                LetGoOfBrain();
            }
        }
    }
    StartCoroutine(EatBrain());
}

engine::Routine Zombie::Moan() {
    if (isDead) co_return;
    co_await engine::WaitForSeconds{host().random.Range(1.0f, 10.0f)};
    Play(host().random.Range(0, 2) == 0 ? WonderSound1 : WonderSound2);
    StartCoroutine(Moan());
}

// Only subtracts: Update decides on death, so several hits before the next Update still lead to
// one Die.
void Zombie::TakeDamage(float damage) {
    health -= damage;
}

void Zombie::Die() {
    StopAllCoroutines();
    // The fixed joints include the one holding the brain, so the brain comes loose. The hinges are
    // left alone and keep the limp body in one piece.
    for (auto* joint : gameObject().GetComponentsInChildren<engine::FixedJoint2D>(true))
        host().Destroy(*joint);
    for (auto* joint : gameObject().GetComponentsInChildren<engine::TargetJoint2D>(true))
        host().Destroy(*joint);
    bHandTargetJoint.reset();
    fHandTargetJoint.reset();
    hasBrain = false;
    brainInHands.reset();
    Play(DeathSound);
    isDead = true;
    SandboxTrace::ZombieDead(host());
}

void Zombie::Update() {
    if (!isDead && health <= 0.0f) Die();
    if (isDead) {
        if (timeBeforeFade > 0.0f) {
            timeBeforeFade -= host().time.deltaTime;
            return;
        }
        for (ZombieMaterial& material : materials) {
            fade += fadeSpeed * host().time.deltaTime;
            material.SetFloat(ZombieMaterial::kFadeAmount, fade);
        }
        if (fade > 1.0f && !gameObject().destroyRequested()) host().Destroy(gameObject());
        return;
    }
    // A held brain that burst, or was shot away, lets go of the hands at once: no joint is left
    // pulling at nothing.
    if (hasBrain && !LiveBrainInHands()) LetGoOfBrain();
    DriveHands();
}

// Every physics step: a force added once a frame would act on one step of the two the sandbox's
// finer step makes of most frames, and the body would sag.
void Zombie::FixedUpdate() {
    if (!isDead) Stabilize();
}

// Makes the zombie hunt again: the joint holding the brain and the joints pulling the hands both
// go, and clearing hasBrain lets the search, reach and walk routines past their waits.
void Zombie::LetGoOfBrain() {
    for (const auto& hand : {bHand, fHand})
        if (hand)
            for (auto* joint : hand->gameObject().GetComponents<engine::FixedJoint2D>())
                host().Destroy(*joint);
    RemoveHandJoints();
    hasBrain = false;
    brainInHands.reset();
}

void Zombie::Stabilize() {
    if (!bUpperLeg || !bForeLeg || !fUpperLeg || !fForeLeg || !bFoot || !fFoot || !head) return;
    auto* physics = host().GetService<engine::Physics2D>();
    if (!physics) return;
    const int arena = physics->NameToLayer(kArenaLayer);
    if (arena < 0) return;
    // Balance needs the arena's ground within reach of the ray, 1.5 units below the head by
    // default; a zombie thrown higher gets no lift and falls.
    const auto hit = physics->Raycast(head->position(), {0.0f, -1.0f},
                                      stabilizerRayDistanceFromHeadToGround, 1u << arena);
    if (!hit) return;
    const float dt = host().time.fixedDeltaTime;
    // Gravity points down, so subtracting it adds to the lift: with gravity -9.81 and a step of
    // 0.02 the force is (550 + 9.81) * 0.02, about 11.2 upwards. It acts above the head, so the
    // body hangs from it.
    const engine::Vec2 force = (engine::Vec2{0.0f, stabilizerForce} - physics->gravity) * dt;
    head->AddForceAtPosition(force, PointOn(head->transform(), {0.0f, 0.5f}));
    bFoot->MoveRotation(0.0f);
    fFoot->MoveRotation(0.0f);
    const float ground = hit.point.y;
    // Pushes a foot straight down, from its shoulder towards the ground height found under the
    // head. A shoulder at (2, 1) over ground 0 gives (0, -1), by default a force of -3. Against
    // the lifted head this stretches the body upright.
    auto pull = [&](engine::Rigidbody2D& foot, const engine::Transform* shoulder) {
        if (!shoulder) return;
        const engine::Vec2 from = shoulder->position();
        const engine::Vec2 dir = (engine::Vec2{from.x, ground} - from).Normalized();
        foot.AddForceAtPosition(dir * feetForce, PointOn(foot.transform(), {0.0f, -0.15f}));
    };
    pull(*bFoot, bShoulder);
    pull(*fFoot, fShoulder);
}

// The handle is taken by reference so that a new joint is kept for later calls. The first call
// only adds the joint with its force cap; later ones refresh frequency, damping and target, which
// is how a boost reaches the hands.
void Zombie::DriveHand(engine::Handle<engine::TargetJoint2D>& joint,
                       const engine::Handle<engine::Rigidbody2D>& hand, engine::Vec2 target) {
    if (!hand) return;
    if (joint) {
        joint->SetFrequency(handsToBrainForce);
        joint->SetDampingRatio(handsToBrainDampingRatio);
        joint->SetTarget(target);
        return;
    }
    joint = &hand->gameObject().AddComponent<engine::TargetJoint2D>();
    joint->SetMaxForce(handsMaxForce);
}

void Zombie::DriveHands() {
    Brain* hunted = hasBrain ? nullptr : LiveClosestBrain();
    if (hunted) {
        const engine::Vec2 at = hunted->transform().position();
        DriveHand(bHandTargetJoint, bHand, at);
        DriveHand(fHandTargetJoint, fHand, at);
    } else if (hasBrain && head) {
        const engine::Vec2 mouth = head->position();
        DriveHand(bHandTargetJoint, bHand, mouth);
        DriveHand(fHandTargetJoint, fHand, mouth);
    }
}

// The handles are cleared at once so that the next DriveHand adds new joints instead of steering
// ones due to be destroyed.
void Zombie::RemoveHandJoints() {
    if (bHandTargetJoint) host().Destroy(*bHandTargetJoint);
    if (fHandTargetJoint) host().Destroy(*fHandTargetJoint);
    bHandTargetJoint.reset();
    fHandTargetJoint.reset();
}

// Adds a joint on every call, so hasBrain must be checked first, as ZombieHand does. That check
// turns the second hand away: one hand holds the brain while both are pulled to the head.
void Zombie::TouchedBrain(engine::Rigidbody2D& handRb, Brain& brain) {
    auto& joint = handRb.gameObject().AddComponent<engine::FixedJoint2D>();
    // The brain stays where the hand touched it: two hands glued to its one centre would fight
    // each other (and the arms) every step.
    joint.SetConnectedBody(brain.rigidBody.get());
    brainInHands = &brain;
    hasBrain = true;
}

void ZombieHand::Awake() {
    zombie = gameObject().GetComponentInParent<Zombie>();
    rigidBody = GetComponent<engine::Rigidbody2D>();
}

void ZombieHand::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Zombie* z = zombie.get();
    if (!z || z->isDead || z->hasBrain || !collision.collider || !rigidBody) return;
    engine::GameObject& other = collision.collider->gameObject();
    if (!other.CompareTag(Damagable::kBrainTag)) return;
    Brain* brain = other.GetComponentInParent<Brain>();
    if (!brain || brain != z->closestBrain.get()) return;
    // The brain has to pass the zombie's own body on its way to the mouth; without this the arms
    // and chest would push against it.
    if (auto* physics = host().GetService<engine::Physics2D>(); physics && brain->collider)
        for (auto& mine : z->colliders)
            if (mine) physics->IgnoreCollision(*brain->collider, *mine);
    z->TouchedBrain(*rigidBody, *brain);
}

}  // namespace Brawlmere
