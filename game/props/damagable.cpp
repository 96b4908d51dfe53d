/*
 * Turns contacts into lost health and lost health into flying pieces. OnCollisionEnter2D sorts a
 * contact by the other object's tag and works out an amount, and the amounts all end in Damage,
 * which lowers health and either throws chips or calls Explode. Both outcomes go through
 * ThrowCopies, which spawns each chunk at the prop's position and gives it a random push. A
 * zombie's part also raises OnZombieDamaged with each hit and is not destroyed here when it
 * explodes. The isDead flag ends the process: once set, Damage and Explode do nothing.
 */
#include "game/props/damagable.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/damage_scaling.hpp"
#include "game/characters/limb.hpp"
#include "game/props/item.hpp"
#include "game/props/projectile.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

namespace {

constexpr float kPunchingLimbSpeed = 100.0f;  // a limb's speed is squared

void Play(const engine::AudioClipPtr& clip, const engine::Transform& at,
          ManagerAudio::mixerGroup group) {
    if (!clip) return;
    if (ManagerAudio* audio = at.gameObject().host().Locate<ManagerAudio>())
        audio->MakeSound({clip}, &at, group);
}

}  // namespace

// Only zombie parts are pushed by hits, so only they look for a body: their own first, then one
// from a parent.
void Damagable::Awake() {
    if (isZombie) {
        engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
        if (!body) body = gameObject().GetComponentInParent<engine::Rigidbody2D>();
        parentRigidBody = body;
    }
}

float Damagable::BaseDamage() const {
    return gameObject().CompareTag(kBrainTag) ? kBrainDamageFactor : 1.0f;
}

void Damagable::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Collider2D* other = collision.collider;
    if (!other) return;
    engine::GameObject& object = other->gameObject();
    if (object.CompareTag("Projectile")) {
        if (const Projectile* shot = object.GetComponent<Projectile>())
            HitByProjectile(shot->heading, shot->damage);
        // The tag alone settles the case: an object tagged as a projectile but without the
        // component does no harm and is not tried as anything else.
        return;
    }
    if (object.CompareTag("Melee")) {
        const Item* item = object.GetComponent<Item>();
        // The collider that touched may sit on a child of the weapon, so the item is also looked
        // for upwards.
        if (!item) item = object.GetComponentInParent<Item>();
        if (item) HitByMelee(item->meleeDamage);
        return;
    }
    if (!isZombie || !object.CompareTag("Limb")) return;
    Limb* limb = object.GetComponent<Limb>();
    if (!limb) limb = object.GetComponentInParent<Limb>();
    // A limb at exactly the threshold does not count as a punch; it must be faster.
    if (!limb || limb->speed <= kPunchingLimbSpeed) return;
    engine::Random& random = host().random;
    const engine::AudioClipPtr punches[] = {punchKick1Sound, punchKick2Sound, punchKick3Sound};
    Play(punches[random.Range(0, 3)], transform(), ManagerAudio::mixerGroup::Collisions);
    // A punch adds 5 along the limb's direction of travel to the present velocity, whereas a
    // projectile replaces that velocity.
    if (parentRigidBody && limb->rigidbody)
        parentRigidBody->SetVelocity(parentRigidBody->velocity() +
                                     limb->rigidbody->velocity().Normalized() * 5.0f);
    // Punches skip BaseDamage, so the brain factor applies to projectiles and melee items only.
    Damage(kPunchDamage);
}

void Damagable::HitByProjectile(engine::Vec2 heading, float damage) {
    // The knock-back replaces the part's motion: a shot zombie reels.
    if (isZombie && parentRigidBody)
        parentRigidBody->SetVelocity(heading * ManagerSettings::Of(host()).projectilesKnockback() /
                                     (isZombieHead ? 5.0f : 10.0f));
    Damage(BaseDamage() * damage);
}

void Damagable::HitByMelee(float meleeDamage) {
    Damage(BaseDamage() * meleeDamage);
}

void Damagable::Damage(float damage) {
    if (isDead) return;
    health -= damage;
    if (isZombie) {
        Play(brainFallSound, transform(), ManagerAudio::mixerGroup::Destructions);
        if (bloodPrefab)
            bloodPrefab->Instantiate(host(), transform().position(), transform().rotation());
        // The head's factor goes only into the amount reported; the part's own health has already
        // lost the plain damage.
        OnZombieDamaged.Raise(isZombieHead ? damage * kHeadToZombieDamage : damage);
        // A handler may have taken the part away.
        if (gameObject().destroyRequested()) return;
    }
    // Exactly zero counts as destroyed: from 100, a hit of 30 leaves 70 and throws chips, and a
    // further 70 explodes the prop.
    if (health > 0.0f)
        ThrowCopies(_cloneChunks);
    else
        Explode();
}

void Damagable::Explode() {
    if (isDead) return;
    // Set before the event is raised, so a handler that damages or explodes this prop again
    // returns at once instead of recursing.
    isDead = true;
    ThrowCopies(_finalChunks);
    OnExplode.Raise();
    // A zombie's part stays: the zombie dies through its own health.
    if (!isZombie && !gameObject().destroyRequested()) host().Destroy(gameObject());
}

void Damagable::ThrowCopies(const std::vector<TemplateRef>& chunks) {
    const engine::Vec2 at = transform().position();
    for (const TemplateRef& chunk : chunks)
        if (engine::GameObject* copy = Spawn(host(), chunk, nullptr, at)) ThrowChunkAway(*copy);
}

void Damagable::ThrowChunkAway(engine::GameObject& chunk) {
    chunk.SetActive(true);
    auto* body = chunk.GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // A body that works out its own mass keeps it; the fixed chunk mass is for the others.
    if (!body->useAutoMass()) body->SetMass(_chunkMassOnThrowAway);
    // At the default limit of 5 each axis gains between -5 and 5, so a diagonal throw adds up to
    // about 7.07.
    AddRandomVelocity(*body, _maxVelocity);
    AddRandomAngularVelocity(*body, _maxAngularVelocity);
}

engine::GameObject* Damagable::Spawn(engine::Host& host, const TemplateRef& prefab,
                                     engine::Transform* parent, engine::Vec2 position,
                                     std::string_view tag, std::string_view layer,
                                     std::string_view sortingLayerName,
                                     std::string_view /*groupName*/) {
    if (!prefab) return nullptr;
    engine::GameObject& clone = prefab->Instantiate(host, parent);
    if (position != engine::Vec2{}) clone.transform().SetPosition(position);
    if (!tag.empty()) clone.SetTag(std::string(tag));
    // A negative index means the layer name was not found, and the clone then keeps the layer it
    // came with.
    if (!layer.empty())
        if (auto* physics = host.GetService<engine::Physics2D>())
            if (const int index = physics->NameToLayer(layer); index >= 0) clone.SetLayer(index);
    if (!sortingLayerName.empty())
        if (auto* sprite = clone.GetComponent<engine::SpriteRenderer>())
            sprite->sortingLayerName = std::string(sortingLayerName);
    return &clone;
}

void Damagable::GetChunksReady(const std::vector<engine::GameObject*>& chunks) {
    for (engine::GameObject* chunk : chunks)
        if (chunk) chunk->SetActive(false);
}

void Damagable::AddRandomVelocity(engine::Rigidbody2D& body, float limit) {
    engine::Random& random = body.host().random;
    const float x = random.Range(-limit, limit);
    const float y = random.Range(-limit, limit);
    body.SetVelocity(body.velocity() + engine::Vec2{x, y});
}

void Damagable::AddRandomAngularVelocity(engine::Rigidbody2D& body, float angle) {
    body.SetAngularVelocity(body.angularVelocity() + body.host().random.Range(-angle, angle));
}

// The direction's signs choose the side and its size scales the range: (-1, 0.5) with maxima 4 and
// 6 adds -4 to 0 on x and 0 to 3 on y.
void Damagable::AddRandomVelocity(engine::Rigidbody2D& body, engine::Vec2 direction, float xMax,
                                  float yMax) {
    engine::Random& random = body.host().random;
    const float x = direction.x * random.Range(0.0f, xMax);
    const float y = direction.y * random.Range(0.0f, yMax);
    body.SetVelocity(body.velocity() + engine::Vec2{x, y});
}

// Separate bounds allow a one-sided push: a yMin of 2 and a yMax of 6 always add upward speed.
void Damagable::AddRandomVelocity(engine::Rigidbody2D& body, float xMin, float xMax, float yMin,
                                  float yMax) {
    engine::Random& random = body.host().random;
    const float x = random.Range(xMin, xMax);
    const float y = random.Range(yMin, yMax);
    body.SetVelocity(body.velocity() + engine::Vec2{x, y});
}

}  // namespace Brawlmere
