#pragma once
// Whatever a shot puts into the world: a bullet, a pellet, a laser bolt, a thrown knife or bottle,
// a grenade, a nail, a homing missile, a flame, a freezing shot, an air blast. The template's
// flags choose its rules. It flies under physics, turns along its flight, and on each contact
// damages, pushes, sticks, nails, ricochets, turns a thrown thing back, breaks a prop, explodes
// or goes; what comes to rest is handed to a Janitor. Homing, suction, fire and freezing are
// ProjectileKind components it calls at fixed points. A projectile whose item or owner is gone
// keeps flying harmlessly: it reaches both through handles only.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/characters/hit.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace Brawlmere {

class Trace;
class Character;
class Item;
class Limb;
class ProjectileKind;

class Projectile : public engine::Component {
public:
    static constexpr const char* kDamagerTag = "Damager";
    static constexpr const char* kProjectileTag = "Projectile";
    static constexpr const char* kGiftGemTag = "Gift Gem";

    std::vector<engine::Handle<Limb>> limbsToExplode;
    float airForce = 0.0f;
    engine::Handle<engine::Collider2D> collider;
    engine::AudioClips collisionSounds;
    engine::AudioClips ricochetSounds;
    engine::AudioClips explosionSounds;
    float damage = 1.0f;
    float disappearTimer = -1.0f;
    TemplateRef explosion;
    float grenadeTimer = 0.0f;
    float grenadeRadius = 0.6f;
    bool hasReturned = false;
    engine::Vec2 heading;
    bool isAir = false;
    bool isCharacterMirrored = false;
    bool isExplosive = false;
    bool isGrenade = false;
    bool isLaser = false;
    bool isNail = false;
    bool isNailInsideOfLimb = false;
    bool isNailed = false;
    float nailedLimbMass = 0.0f;
    bool isStuckable = false;
    bool isDestroyable = false;
    bool hasStuck = false;
    float stuckTimer = 7.0f;
    engine::Handle<Item> item;
    engine::Handle<engine::Rigidbody2D> limbToNail;
    float nailTimer = 0.5f;
    engine::Handle<engine::Rigidbody2D> rigidbody;
    float speed = 0.0f;
    // Times a bullet bounces off the arena before its flight ends (ricocheting shots).
    int arenaBounces = 0;
    // Seconds a short-lived shot (a flame) lasts; 0: until it hits or leaves the view.
    float lifetime = 0.0f;
    // Limbs a shot goes through, wounding each, before the next limb stops it (a sniper's round).
    int limbsToPierce = 0;

    void SetItem(Item* value);
    void Unstuck();
    void Explode();
    void Loaded();
    // Let go of the limb it is stuck in (the limb broke): falls as garbage with a random kick.
    void ReleaseFromBrokenLimb(float spreadForce);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnBecameInvisible() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // The firing item's owner, when item and owner both still exist.
    Character* owner() const;
    bool ownerIsPlayer() const;
    bool itemIsThrowable() const;
    float itemLaunchSpeed() const;
    void DamageLimb(Limb& limb, float amount, HitCause cause);
    void StickInto(Limb& limb);
    void SettleAsGarbage();
    void RearmAgainstThrower(Projectile& p);
    void ExplodeOverLimbs();
    void SpawnExplosion();
    void DisableColliders();
    void ReleasePinnedLimb();
    void Break(engine::GameObject& target);
    void BlowAir(engine::Collider2D& other);
    void BlastLimb(Limb& limb);
    bool Parry(const engine::Collision2D& collision);
    void GrenadeContact(engine::Collider2D& other, engine::Collider2D& own);
    void BulletContact(const engine::Collision2D& collision);
    void HitThrownObject(engine::GameObject& other);
    bool HitLimb(Limb& limb, engine::Collider2D& own);
    void GoThrough(Limb& limb, engine::Collider2D& own);
    void StickIntoArena(engine::Collider2D& own);
    void EnterNail(engine::Collider2D& other);
    // Meets the limbs and the arena on the stretch the nail flies this step.
    void SweepNailPath(engine::Rigidbody2D& body);
    void EnterEffect(engine::Collider2D& other);
    void OrderNextToSkin(engine::Transform& parent);
    bool isDummy(const Limb& limb) const;
    // The kinds with components of their own, in the order the shot builder added them.
    const std::vector<ProjectileKind*>& kinds();

    bool nailedLimbAutoMass_ = false;
    // Limbs an air blast has already stung.
    std::vector<engine::Handle<Limb>> blastedLimbs_;
    engine::SubscriptionId loadedSubscription_ = 0;
    bool started_ = false;
    std::vector<ProjectileKind*> kinds_;
    bool kindsFound_ = false;
    Trace* trace_ = nullptr;  // the run's trace, found on waking
};

// A limb that breaks lets go of every projectile stuck in its tree.
void ReleaseProjectilesStuckIn(engine::Transform& limb, float spreadForce);

}  // namespace Brawlmere
