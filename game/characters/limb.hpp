#pragma once
// One hittable body part of a fighter: takes damage, cracks in the gem's colour, burns, freezes,
// breaks off with the parts below it; pieces cut off from the gem go dead and fade.
#include <array>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/routine.hpp"

#include "engine/core/math.hpp"
#include "engine/net/net_value.hpp"
#include "engine/net/network_behaviour.hpp"
#include "engine/render/sprite.hpp"
#include "game/characters/damage_scaling.hpp"
#include "game/characters/hit.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Brawlmere {

class Trace;
class Character;

class Limb : public engine::NetworkBehaviour {
public:
    Character* character = nullptr;
    engine::Collider2D* collider = nullptr;
    float colorFadeTimer = 0.0f;
    // Hit sounds per body material (Wood … Cotton), the arena thud, breaking, the gem breaking.
    std::array<engine::AudioClips, 9> damageSounds;
    engine::AudioClips collisionSounds;
    engine::AudioClips destructionSounds;
    engine::AudioClips gemBreakSounds;
    float damageTimer = 0.5f;
    float damageDelay = 0.5f;
    float fireDamageTimer = kFireDamageInterval;
    float health = 4.0f;
    float minSpeedToPlayCollisionSound = 25.0f;
    float speed = 0.0f;  // squared
    engine::HingeJoint2D* hj2d = nullptr;
    bool isFrozen = false;
    bool isOnFire = false;
    bool isVital = false;
    bool isDeactivated = false;
    bool hasCollidedWithOpponentLimb = false;
    TemplateRef juice;
    engine::Rigidbody2D* rigidbody = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* cracks = nullptr;  // first child whose name contains "Cracks"
    // The crack pictures from a first crack to shattered; the overlay's opacity picks one.
    std::vector<engine::Sprite> crackStages;
    bool reportedToTutorial = false;
    bool coloredPlasticeMaterial = false;
    std::vector<engine::SpriteRenderer*> srToBurn;
    float burnTimer = 0.0f;
    bool hasSetDeactivationColorForLerp = false;
    engine::Color lerpColorToStartFromForDeactivation;

    void Damage(const Hit& hit);
    void DestroyLimb();
    void Deactivate();
    void SetOnFire();
    void Extinguish();
    engine::Routine RemoveFromCamera(float seconds);

    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    // The "Damage" remote call: a hit in its network form.
    void DamageFromWire(engine::NetValueList wire);
    void ShowCracks(float opacity);
    void ColorPlastic();
    void PlaceDebris();
    void DestroyHolsteredItem();
    Trace* trace_ = nullptr;  // the run's trace, found on waking
};

}  // namespace Brawlmere
