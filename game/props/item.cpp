/*
 * Runs a held weapon or throwable from mounting through firing to being dropped as litter.
 * SetOwnerAndSortingOrder ties it to a fighter; Action then spends ammo, ejects containers, shows
 * the flash and creates the shots, which go through AimShot for lightning and eaters and through
 * Launch for the rest. Update drops the item when counted ammo runs out, and the collision handler
 * deals melee hits. Nearly all of it hinges on the character handle: while set, the item is pinned
 * to its mount, and once Drop clears it physics takes over.
 */
#include "game/props/item.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/services/camera_rig.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/damage_scaling.hpp"
#include "game/characters/limb.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/hazard_links.hpp"
#include "game/props/janitor.hpp"
#include "game/props/projectile.hpp"
#include "game/props/projectile_nail.hpp"
#include "game/props/spent_containers.hpp"
#include "game/props/world_text.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/state/save_record.hpp"

namespace Brawlmere {

namespace {

constexpr int kNormalMode = 3;
constexpr const char* kMeleeTag = "Melee";
// A melee hit counts once in this window.
constexpr float kMeleeCooldown = 0.25f;

// Zero counts as positive, so mirroring by this sign can never flatten a scale to nothing.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

int GameMode(const engine::Host& host) {
    const ManagerGameplay* gameplay = host.Locate<ManagerGameplay>();
    return gameplay ? gameplay->gameMode : kNormalMode;
}

// The sign is multiplied in, not assigned, so mirroring twice by -1 restores the first facing.
void MirrorX(engine::Transform& t, float sign) {
    engine::Vec2 scale = t.localScale();
    scale.x *= sign;
    t.SetLocalScale(scale);
}

}  // namespace

bool Item::isBackItem() const {
    const engine::Transform* parent = transform().parent();
    return parent && parent->gameObject().name() == kBackItemMount;
}

engine::Color Item::RandomLightColor() {
    auto& random = host().random;
    return {random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), 1.0f};
}

void Item::Awake() {
    trace_ = Trace::Of(host());
    if (isWeapon && !isThrowable && muzzleFlash) {
        muzzleFlash->SetEnabled(false);
        // ShowMuzzleFlash scales from this stored size each time; scaling from the current one
        // would let the flash drift from shot to shot.
        muzzleOriginalScale = muzzleFlash->transform().localScale();
    }
    // Only a mounted item is snapped to its parent's origin; a loose one keeps its place in the
    // world.
    if (transform().parent()) {
        transform().SetLocalPosition({0.0f, 0.0f});
        transform().SetLocalRotation(0.0f);
    }
    muzzle = transform().Find("Muzzle");
    ejector = transform().Find("Ejector");
    grip = transform().Find("Grip");
    itemColliders = CollidersInTree(gameObject());
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    isDestroyable = CarriesDisassembler(gameObject());
    worldText = TemplateRegistry::Game().Find(kAmmoCountTemplate);
    // A held item moves with its mount, not by physics.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) host().Destroy(*body);
}

// The sprite and colour are drawn afresh each time the item is enabled, not once for its lifetime.
void Item::OnEnable() {
    auto& random = host().random;
    if (!sprites.empty() && spriteRenderer)
        spriteRenderer->sprite =
            sprites[static_cast<size_t>(random.Range(0, static_cast<int>(sprites.size())))];
    if (randomColor && spriteRenderer) spriteRenderer->color = RandomLightColor();
    Character* owner = character.get();
    // A throwable must not bump into the fighter who carries it.
    if (owner && isThrowable)
        if (auto* physics = host().GetService<engine::Physics2D>())
            IgnorePairs(*physics, itemColliders, owner->colliders);
}

void Item::Start() {
    isUsingAmmoFeature = SaveRecord::Of(host()).isUsingAmmo;
    // The arm's mount turns the item along the hand (a holster keeps its own slant).
    engine::Transform* mount = transform().parent();
    const Character* owner = character.get();
    // The mounts are compared rather than the arms' items, so that an item sitting in a holster
    // fails the test and its mount is not turned.
    const bool inHand = mount && owner &&
                        ((owner->backArm && owner->backArm->mount == mount) ||
                         (owner->frontArm && owner->frontArm->mount == mount));
    // Zero stands for "not set" and gives -90 degrees, so a throwing angle of exactly 0 cannot be
    // asked for.
    if (inHand) mount->SetLocalRotation(throwingAngle == 0.0f ? -90.0f : throwingAngle);
    // Awake removes the item's own body, so a melee weapon looks for one in its children as well.
    if (isMelee && !rigidbody)
        rigidbody = gameObject().GetComponentInChildren<engine::Rigidbody2D>(true);
}

void Item::SetOwnerAndSortingOrder(Character* owner) {
    // With no owner given, the root of the hierarchy is tried, which finds the fighter if the item
    // is already mounted.
    if (!owner) {
        engine::Transform* root = &transform();
        while (root->parent()) root = root->parent();
        owner = root->gameObject().GetComponent<Character>();
    }
    character = owner;
    auto orderOf = [](engine::Transform* t) {
        auto* r = t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        return r ? r->sortingOrder : 0;
    };
    // A held item is slotted next to a body part: with the front hand at order 12, a two-handed or
    // front item gets 11. A back item goes one above the second child of the back upper arm. A
    // missing part counts as order 0, and an item that fits no case keeps its own order.
    int order = spriteRenderer ? spriteRenderer->sortingOrder : 0;
    if (owner) {
        if (isTwoHanded)
            order = orderOf(owner->Part(BodyPart::FrontHand)) - 1;
        else if (owner->backArm && owner->backArm->item.get() == this &&
                 owner->Part(BodyPart::BackUpperArm) &&
                 owner->Part(BodyPart::BackUpperArm)->childCount() > 1)
            order = orderOf(owner->Part(BodyPart::BackUpperArm)->GetChild(1)) + 1;
        else if (owner->frontArm && owner->frontArm->item.get() == this)
            order = orderOf(owner->Part(BodyPart::FrontHand)) - 1;
    } else if (isTwoHanded) {
        order = -1;
    }
    if (spriteRenderer) {
        spriteRenderer->sortingOrder = order;
        if (owner && !owner->isPlayer)
            spriteRenderer->sortingLayerName = kOpponentLimbSortingLayer;
        else if (owner)
            spriteRenderer->sortingLayerName = kPlayerLimbSortingLayer;
    }
    if (isWeapon && !isThrowable && muzzleFlash) {
        muzzleFlash->sortingOrder = order;
        if (spriteRenderer) muzzleFlash->sortingLayerName = spriteRenderer->sortingLayerName;
    }
    // Because the sign is multiplied in, a second call for an owner whose hips have a negative x
    // scale would flip the item back.
    if (owner && owner->Part(BodyPart::Hips))
        MirrorX(transform(), Sign(owner->Part(BodyPart::Hips)->localScale().x));
    if (auto* particles = GetComponent<engine::ParticleRenderer>()) {
        const bool player = owner && owner->isPlayer;
        particles->sortingLayerName = player ? kPlayerLimbSortingLayer : kOpponentLimbSortingLayer;
        // The player's particles are lifted far above the item, from 11 to 1011 for instance,
        // while an opponent's share the item's order.
        particles->sortingOrder = player ? order + 1000 : order;
    }
}

// SpendAmmo and the drop in Update both ask this, so an item whose ammo does not count can sit at
// zero and still stay in the hand.
bool Item::countsAmmo(const Character& owner) const {
    return !owner.isCustomizeable && !isMelee && isUsingAmmoFeature &&
           GameMode(host()) == kNormalMode;
}

// The count is lowered before it is shown, so the last shot displays 0, and the next Update drops
// the item.
void Item::SpendAmmo(Character& owner) {
    if (!countsAmmo(owner) || ammo < 1) return;
    --ammo;
    if (!worldText) return;
    engine::GameObject& text = worldText->Instantiate(host(), transform().position(), 0.0f);
    if (auto* w = text.GetComponent<WorldText>())
        w->SetText(std::to_string(ammo), engine::Color::White());
}

void Item::EjectContainer(const TemplateRef& prefab) {
    if (!prefab) return;
    const engine::Transform& at = ejector ? *ejector : transform();
    engine::GameObject& container = prefab->Instantiate(host(), at.position(), at.rotation());
    // Spent litter from the start: it falls to the floor through the fight.
    SetLayerRecursively(container, kGarbageLayer);
    Janitor* janitor = container.GetComponent<Janitor>();
    if (!janitor) janitor = &container.AddComponent<Janitor>();
    SpentContainers::Of(host()).Add(*janitor);
    // Without this the container would appear overlapping the weapon and push against it.
    if (auto* physics = host().GetService<engine::Physics2D>())
        IgnorePairs(*physics, CollidersInTree(container), itemColliders);
    if (spriteRenderer)
        if (auto* sprite = container.GetComponentInChildren<engine::SpriteRenderer>(true))
            sprite->color = spriteRenderer->color;
    MirrorX(container.transform(), Sign(transform().lossyScale().x));
    if (auto* body = container.GetComponent<engine::Rigidbody2D>()) {
        auto& random = host().random;
        const float v = containerVelocity;
        // The sideways part goes either way but the upward part is always positive: a
        // containerVelocity of 2 gives x from -2 to 2 and y from 0.5 to 2.
        body->SetVelocity(body->velocity() +
                          engine::Vec2{random.Range(-v, v), random.Range(0.25f * v, v)});
        body->SetAngularVelocity(body->angularVelocity() +
                                 random.Range(-containerAngularVelocity, containerAngularVelocity));
    }
}

void Item::ShowMuzzleFlash() {
    if (!muzzleFlash) return;
    auto& random = host().random;
    muzzleFlash->SetEnabled(true);
    muzzleFlash->flipY = random.Range(0, 2) == 1;
    muzzleFlash->transform().SetLocalScale({muzzleOriginalScale.x * random.Range(0.85f, 2.0f),
                                            muzzleOriginalScale.y * random.Range(0.85f, 2.0f)});
    // Update counts this down and hides the flash on a later frame. At dt 0.016 the first Update
    // takes it to -0.006 and the second switches it off, so even a slow frame shows it.
    muzzleFlashTurnOffTimer = 0.01f;
}

// Sums one direction, from upper arm to ik target, for each arm whose item is this one, so a
// weapon registered in both arms can reach twice projectileVelocity. Despite its name, spreadAngle
// moves the target up or down by a distance, not by degrees. The spread is drawn on each call, so
// pellets of one shot scatter separately.
engine::Vec2 Item::AimVelocity(Character* owner) {
    engine::Vec2 velocity;
    if (!owner) return velocity;
    auto& random = host().random;
    for (Arm* arm : {owner->backArm, owner->frontArm}) {
        if (!arm || arm->item.get() != this || !arm->ik || !arm->upperArm) continue;
        const engine::Vec2 target =
            arm->ik->position() + engine::Vec2{0.0f, random.Range(-spreadAngle, spreadAngle)};
        velocity += (target - arm->upperArm->position()).Normalized() * projectileVelocity;
    }
    return velocity;
}

void Item::AimShot(engine::GameObject& clone, Character* owner) {
    // This comes before the owner check, so the shot learns its weapon's name even when nobody
    // holds the weapon.
    HandShotToOwner(clone, owner, tesler, unlockName);
    if (!owner) return;
    if (auto* body = clone.GetComponent<engine::Rigidbody2D>())
        body->SetVelocity(body->velocity() + AimVelocity(owner));
}

void Item::Launch(engine::GameObject& clone, Character* owner,
                  std::vector<engine::Collider2D*>& shotColliders) {
    auto* projectile = clone.GetComponent<Projectile>();
    auto* physics = host().GetService<engine::Physics2D>();
    // The aim has to be taken before DropItem below, since AimVelocity counts only arms that still
    // hold this item.
    const engine::Vec2 aim = AimVelocity(owner);
    auto* body = clone.GetComponent<engine::Rigidbody2D>();
    if (!projectile) {
        // A lightning emitter or an eater: only the aim.
        if (body && owner) body->SetVelocity(body->velocity() + aim);
        return;
    }
    projectile->item = this;
    // A one-throw weapon leaves its owner's hand below; its hits are still the thrower's.
    projectile->shooter = owner;
    projectile->weapon = unlockName;
    projectile->damage = PerProjectileDamage(projectile->damage, projectilesPerShot);
    auto* sprite = clone.GetComponent<engine::SpriteRenderer>();
    auto& random = host().random;
    if (!sprites.empty() && sprite)
        sprite->sprite =
            sprites[static_cast<size_t>(random.Range(0, static_cast<int>(sprites.size())))];
    if (randomColor && sprite) sprite->color = RandomLightColor();

    if (isThrowable) {
        // The back-mount test reads the current parent, so it is evaluated here while the item is
        // still mounted.
        if (isOneThrowThrowable && transform().parent() && owner)
            owner->DropItem(
                {engine::NetValue(gameObject().name()), engine::NetValue(isBackItem())});
        // The clone is what flies; the item itself is hidden.
        gameObject().SetActive(false);
    }

    std::vector<engine::Collider2D*> collected;
    // A nail's body is a trigger, kept off its gun and its fighter like any shot's body.
    const bool nail = clone.GetComponent<ProjectileNail>() != nullptr;
    for (engine::Collider2D* c : CollidersInTree(clone))
        if (!c->isTrigger() || nail) collected.push_back(c);
    if (physics) {
        // The group is made on the first shot and reused, so later shots also pass through earlier
        // ones.
        if (!projectilesGroup_) projectilesGroup_ = physics->CreateIgnoreGroup();
        for (engine::Collider2D* c : collected) {
            shotColliders.push_back(c);
            allItemProjectilesColliders.emplace_back(c);
            // One group for every shot of this item: its projectiles never touch one another.
            c->AddIgnoreGroup(projectilesGroup_);
        }
        IgnorePairs(*physics, collected, itemColliders);
        if (owner) {
            // The item in the fighter's other hand is found so that a shot passes it too. A
            // two-handed weapon held by both arms finds itself, which the test below rules out.
            Item* other = nullptr;
            if (owner->backArm && owner->backArm->item.get() == this && owner->frontArm)
                other = owner->frontArm->item.get();
            else if (owner->frontArm && owner->frontArm->item.get() == this && owner->backArm)
                other = owner->backArm->item.get();
            if (other && other != this) IgnorePairs(*physics, collected, other->itemColliders);
            IgnorePairs(*physics, collected, owner->colliders);
        }
    }
    if (owner && body) body->SetVelocity(body->velocity() + aim);
    if (isThrowable && body && owner) {
        const float spin = random.Range(throwableMinAngularVelocity, throwableMaxAngularVelocity);
        // Subtracting makes the spin follow the throw: a spin of 300 becomes -300, clockwise, for
        // an owner with a positive hips scale and +300 for a mirrored one. Missing hips count as
        // unmirrored.
        body->SetAngularVelocity(body->angularVelocity() -
                                 spin * (owner->Part(BodyPart::Hips)
                                             ? Sign(owner->Part(BodyPart::Hips)->localScale().x)
                                             : 1.0f));
    }
}

void Item::Action() {
    Character* owner = character.get();
    // Ammo is only counted here, not required: the shot goes ahead whatever is left, and the empty
    // weapon is dropped later by Update.
    if (owner) SpendAmmo(*owner);
    PlayEffect(actionSound, transform(), ManagerAudio::mixerGroup::Weapons);

    std::vector<engine::Collider2D*> shotColliders;
    if (!isThrowable && ManagerData::Of(host()).weaponsContainers() == 1) {
        // A weapon with one containerPrefab and three listed ones ejects 1 + 2 * 3 = 7 containers
        // a shot.
        EjectContainer(containerPrefab);
        // Every listed container twice a shot.
        for (int pass = 0; pass < 2; ++pass)
            for (const TemplateRef& prefab : containerPrefabs) EjectContainer(prefab);
    }
    if (isWeapon && !isThrowable && ManagerData::Of(host()).muzzleFlashes() == 1) ShowMuzzleFlash();

    if (projectilePrefab) {
        const engine::Transform& at = muzzle ? *muzzle : transform();
        // The mirror sign is read once before the loop, from the world scale, so a flip anywhere
        // up the hierarchy counts.
        const float mirror = Sign(transform().lossyScale().x);
        for (int i = 0; i < projectilesPerShot; ++i) {
            engine::GameObject& clone =
                projectilePrefab->Instantiate(host(), at.position(), at.rotation());
            MirrorX(clone.transform(), mirror);
            if (tesler || eater)
                AimShot(clone, owner);
            else
                Launch(clone, owner, shotColliders);
        }
    }
    // The local owner pointer is still set after a one-throw weapon has left the hand in Launch,
    // so that throw is traced as well.
    if (owner) {
        if (trace_)
            trace_->Shot(owner->side, unlockName, projectilePrefab ? projectilesPerShot : 0);
        return;
    }
    // Fired without a hand to hold it: it kicks back.
    BuildRigidbody();
    if (rigidbody)
        rigidbody->SetVelocity(rigidbody->velocity() -
                               transform().right() *
                                   ManagerSettings::noOwnerItemShootSelfKnockBackForce);
}

void Item::Update() {
    const float dt = host().time.deltaTime;
    if (muzzleFlash && muzzleFlash->enabled()) {
        if (muzzleFlashTurnOffTimer > 0.0f)
            muzzleFlashTurnOffTimer -= dt;
        else
            muzzleFlash->SetEnabled(false);
    }
    if (Character* owner = character.get(); owner && countsAmmo(*owner) && ammo <= 0)
        owner->DropItem({engine::NetValue(gameObject().name()), engine::NetValue(isBackItem())});
    // Zero means ready to hit. A hit sets 0.001, which starts the count, and at kMeleeCooldown it
    // falls back to zero.
    if (meleeDamageTimer > 0.0f && meleeDamageTimer < kMeleeCooldown)
        meleeDamageTimer += dt;
    else
        meleeDamageTimer = 0.0f;
}

// Animation cannot shift a held item in the hand.
void Item::LateUpdate() {
    // The handle is cleared on a drop, which is what lets a falling item move freely.
    if (!character) return;
    transform().SetLocalPosition({0.0f, 0.0f});
    transform().SetLocalRotation(0.0f);
}

void Item::FixedUpdate() {
    if (!isMelee) return;
    if (whooshPause > 0.0f) {
        whooshPause -= host().time.fixedDeltaTime;
        return;
    }
    // The pause restarts whether or not a whoosh follows, so the hand's speed is only sampled at
    // this interval.
    whooshPause = whooshPauseReset1;
    Character* owner = character.get();
    if (!owner || !owner->BackHand || !owner->BackHand->rigidbody) return;
    // The threshold is compared with a squared speed: a velocityToWhoosh1 of 100 means faster than
    // 10 units a second.
    if (owner->BackHand->rigidbody->velocity().SqrLength() <= velocityToWhoosh1) return;
    if (const ManagerAudio* audio = host().Locate<ManagerAudio>(); audio && audio->whooshSound)
        PlayEffect({audio->whooshSound}, transform(), ManagerAudio::mixerGroup::Weapons);
}

void Item::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Character* owner = character.get();
    if (!owner || !isMelee || !collision.collider || !collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    if (other.CompareTag(kLimbTag) && meleeDamageTimer == 0.0f) {
        if (auto* limb = other.GetComponent<Limb>()) {
            // The cooldown starts before the damage is dealt, so further contacts in the same
            // swing find the timer above zero and do nothing.
            meleeDamageTimer = 0.001f;
            limb->Damage(
                {.amount = meleeDamage, .cause = HitCause::Melee, .item = unlockName, .by = owner});
        }
    }
    if (other.CompareTag(kMeleeTag) && collision.contactCount > 0) {
        if (metalSparks)
            for (const auto& point : collision.contacts())
                metalSparks->Instantiate(host(), point.point, 0.0f);
        if (const ManagerAudio* audio = host().Locate<ManagerAudio>())
            PlayEffect(audio->meleeCollisionSounds, transform(),
                       ManagerAudio::mixerGroup::Collisions);
        // The limb holding the other weapon is thrown back hard: a velocity of (1, 0) becomes
        // (-20, 0).
        if (auto* limb = other.GetComponentInParent<Limb>())
            if (limb->rigidbody) limb->rigidbody->SetVelocity(limb->rigidbody->velocity() * -20.0f);
        if (ManagerSettings::Of(host()).isShakingEnabled())
            if (auto* rig = host().GetService<engine::CameraRig>()) rig->Shake(0);
    }
}

// May be called repeatedly: an existing body on the item is reused, so Drop followed by
// MakeInactive adds only one. Afterwards rigidbody refers to the item's own body, even if a melee
// weapon had used a child's.
void Item::BuildRigidbody() {
    if (auto* existing = GetComponent<engine::Rigidbody2D>()) {
        rigidbody = existing;
        return;
    }
    auto& body = gameObject().AddComponent<engine::Rigidbody2D>();
    body.SetUseAutoMass(true);
    body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    rigidbody = &body;
}

void Item::Drop() {
    if (isWeapon && !isThrowable && muzzleFlash) muzzleFlash->SetEnabled(false);
    // The owner is cleared and the parent released before a body is added; otherwise LateUpdate
    // would keep pulling the item back to its mount's origin.
    character.reset();
    transform().SetParent(nullptr, true);
    auto& random = host().random;
    const int a = random.Range(-5, 5);
    const float b = random.Range(0.0f, 5.0f);
    const int s = random.Range(-2500, 2500);
    BuildRigidbody();
    if (rigidbody) {
        // The toss adds to any speed the body already has; sideways it goes either way, while the
        // vertical part never points down.
        rigidbody->SetVelocity(rigidbody->velocity() + engine::Vec2{static_cast<float>(a), b});
        rigidbody->SetAngularVelocity(rigidbody->angularVelocity() + static_cast<float>(s));
    }
    MakeInactive();
    if (isFireball) host().Destroy(gameObject());
}

void Item::MakeInactive() {
    SetLayerRecursively(gameObject(), kInactiveItemLayer);
    // A Janitor already present means the item has been handed over, so only the layer is set
    // again.
    if (GetComponent<Janitor>()) return;
    BuildRigidbody();
    gameObject().AddComponent<Janitor>();
}

}  // namespace Brawlmere
