#pragma once
// The behaviour on every weapon or held object: a gun in one hand or both, a throwable that
// flies itself, or a melee weapon that hurts by contact. It fires when its arm's aim arrives
// (Action): spends ammunition, plays its sound, ejects spent containers, flashes its muzzle and
// launches its projectiles. Dropped, it becomes a loose prop that a Janitor lets rest and fade.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Trace;
class Character;

class Item : public engine::Component {
public:
    static constexpr const char* kAmmoCountTemplate = "Ammo Count";
    static constexpr const char* kBackItemMount = "B Item";

    engine::AudioClips actionSound;
    std::vector<engine::Handle<engine::Collider2D>> allItemProjectilesColliders;
    int32_t ammo = 1;
    engine::Handle<Character> character;
    std::vector<TemplateRef> containerPrefabs;
    float containerVelocity = 0.0f;
    float containerAngularVelocity = 0.0f;
    float firerate = 1.0f;
    bool isFireball = false;
    bool isMelee = false;
    bool isWeapon = false;
    bool isTwoHanded = false;
    bool isAutomatic = false;
    bool isThrowable = false;
    bool isOneThrowThrowable = false;
    bool isDestroyable = false;
    bool isUsingAmmoFeature = false;
    std::vector<engine::Collider2D*> itemColliders;
    float meleeDamage = 1.0f;
    engine::Transform* muzzle = nullptr;
    engine::Transform* ejector = nullptr;
    engine::Transform* grip = nullptr;
    engine::SpriteRenderer* muzzleFlash = nullptr;
    float muzzleFlashTurnOffTimer = 0.01f;
    engine::Vec2 muzzleOriginalScale{1.0f, 1.0f};
    TemplateRef projectilePrefab;
    TemplateRef containerPrefab;
    int32_t projectilesPerShot = 0;
    float projectileVelocity = 0.0f;
    bool randomColor = false;
    float recoilForce = 0.0f;
    engine::Handle<engine::Rigidbody2D> rigidbody;
    float spreadAngle = 0.0f;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::vector<engine::Sprite> sprites;
    float throwableMaxAngularVelocity = 3500.0f;
    float throwableMinAngularVelocity = 750.0f;
    float throwingAngle = 0.0f;
    TemplateRef worldText;
    bool tesler = false;
    bool eater = false;
    float meleeDamageTimer = 0.0f;
    float velocityToWhoosh1 = 150.0f;
    float whooshPauseReset1 = 0.1f;
    float whooshPause = 0.0f;
    // Cloned at every contact point when two melee weapons clash.
    TemplateRef metalSparks;
    // The weapon's name in the catalogue ("Kunaidur"), for the trace.
    std::string unlockName;

    void SetOwnerAndSortingOrder(Character* owner);
    void Action();
    void BuildRigidbody();
    void Drop();
    void MakeInactive();
    // Held in the back arm's mount.
    bool isBackItem() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void EjectContainer(const TemplateRef& prefab);
    void SpendAmmo(Character& owner);
    void ShowMuzzleFlash();
    void Launch(engine::GameObject& clone, Character* owner,
                std::vector<engine::Collider2D*>& shotColliders);
    engine::Vec2 AimVelocity(Character* owner);
    // A lightning emitter or an eater: the owner (or its opponent) and the aim, nothing else.
    void AimShot(engine::GameObject& clone, Character* owner);
    bool countsAmmo(const Character& owner) const;
    engine::Color RandomLightColor();

    uint32_t projectilesGroup_ = 0;
    Trace* trace_ = nullptr;  // the run's trace, found on waking
};

}  // namespace Brawlmere
