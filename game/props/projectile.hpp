#pragma once
// Whatever a shot puts into the world: a bullet, a pellet, a laser bolt, a thrown knife or bottle,
// a grenade, a nail, a homing missile, a flame, a freezing shot, an air blast. It flies under
// physics, turns along its flight, and on each contact damages and pushes a limb, turns a thrown
// thing back, breaks a held prop and goes. Everything else a shot does (stick, nail, explode,
// go off on a fuse, bounce, go through, blow, burn, freeze, home, suck, burn out, break) is a
// ProjectileKind component the shot builder adds from the weapon's row and the projectile calls
// at fixed points. A projectile whose item or owner is gone keeps flying harmlessly: it reaches
// both through handles only.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/characters/hit.hpp"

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

    engine::Handle<engine::Collider2D> collider;
    engine::AudioClips ricochetSounds;
    float damage = 1.0f;
    // A thrown thing turned back once (by a bullet or an air blast) is not turned again.
    bool hasReturned = false;
    engine::Vec2 heading;
    bool isCharacterMirrored = false;
    engine::Handle<Item> item;
    // The fighter and the weapon (its unlock name) that fired it, kept when a one-throw weapon
    // leaves its owner's hand or its item is gone; the trace names them on every wound.
    engine::Handle<Character> shooter;
    std::string weapon;
    engine::Handle<engine::Rigidbody2D> rigidbody;
    float speed = 0.0f;

    void SetItem(Item* value);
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

    // Used by the kinds as well. The firing item's owner, when item and owner both still exist.
    Character* owner() const;
    bool itemIsThrowable() const;
    float itemLaunchSpeed() const;
    bool isDummy(const Limb& limb) const;
    // Wounds the limb (not a customization dummy) and traces the hit.
    void DamageLimb(Limb& limb, float amount, HitCause cause);
    // A limb hit by contact: wounded and pushed, or taken by a kind (a thrown knife sticks).
    void HitLimb(Limb& limb, engine::Collider2D& own);
    // The pairs with its thrower's limbs and items taken back: a turned shot can hit its thrower.
    void RearmAgainstThrower(Projectile& p);
    // Drawn just above or below the skin of the limb it sits in.
    void OrderNextToSkin(engine::Transform& parent);

private:
    bool ownerIsPlayer() const;
    void Break(engine::GameObject& target);
    bool Parry(const engine::Collision2D& collision);
    void BulletContact(const engine::Collision2D& collision);
    void HitThrownObject(engine::GameObject& other);
    void EnterEffect(engine::Collider2D& other);
    // The kinds with components of their own, in the order the shot builder added them.
    const std::vector<ProjectileKind*>& kinds() {
        if (!kindsFound_) FindKinds();
        return kinds_;
    }
    // False for a still area: one of its kinds does not fly.
    bool flies() {
        if (!kindsFound_) FindKinds();
        return flies_;
    }
    void FindKinds();

    engine::SubscriptionId loadedSubscription_ = 0;
    std::vector<ProjectileKind*> kinds_;
    bool kindsFound_ = false;
    Trace* trace_ = nullptr;  // the run's trace, found on waking
    bool flies_ = true;
};

// A limb that breaks lets go of every projectile stuck in its tree.
void ReleaseProjectilesStuckIn(engine::Transform& limb, float spreadForce);

}  // namespace Brawlmere
