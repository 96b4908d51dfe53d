#pragma once
// A prop with health (a sandbox brain, a zombie's body part): hits from projectiles, melee items
// and fast limbs lower it, every hit that leaves it standing flings a few chips, and at zero it
// bursts into its final pieces and raises OnExplode, once.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Brawlmere {

class Damagable : public engine::Component {
public:
    static constexpr const char* kBrainTag = "Brain";

    engine::Handle<engine::Rigidbody2D> parentRigidBody;
    bool isZombie = false;
    bool isZombieHead = false;
    // A zombie part passes its hits on: the zombie subscribes and lowers its own health by the
    // amount (a thousandfold for the head).
    engine::Event<float> OnZombieDamaged;
    engine::Event<> OnExplode;
    float health = 100.0f;
    std::vector<TemplateRef> _cloneChunks;
    std::vector<TemplateRef> _finalChunks;
    float _maxVelocity = 5.0f;
    float _maxAngularVelocity = 360.0f;
    float _chunkMassOnThrowAway = 0.1f;
    bool isDead = false;
    TemplateRef bloodPrefab;
    // Zombie parts: the punches of fast limbs.
    engine::AudioClipPtr punchKick1Sound, punchKick2Sound, punchKick3Sound, brainFallSound;

    void Damage(float damage);
    void Explode();
    // The contact rules, also for callers that know what hit the prop.
    void HitByProjectile(engine::Vec2 heading, float damage);
    void HitByMelee(float meleeDamage);

    // A copy of `prefab`: under `parent` when given, moved to `position` unless it is (0, 0),
    // with the tag, physics layer (by name) and sprite sorting layer when those are not empty.
    static engine::GameObject* Spawn(engine::Host& host, const TemplateRef& prefab,
                                     engine::Transform* parent, engine::Vec2 position,
                                     std::string_view tag = {}, std::string_view layer = {},
                                     std::string_view sortingLayerName = {},
                                     std::string_view groupName = {});
    static void GetChunksReady(const std::vector<engine::GameObject*>& chunks);
    // Draws come from the body's host's random source.
    static void AddRandomVelocity(engine::Rigidbody2D& body, float limit);
    static void AddRandomAngularVelocity(engine::Rigidbody2D& body, float angle);
    static void AddRandomVelocity(engine::Rigidbody2D& body, engine::Vec2 direction, float xMax,
                                  float yMax);
    static void AddRandomVelocity(engine::Rigidbody2D& body, float xMin, float xMax, float yMin,
                                  float yMax);
    void ThrowChunkAway(engine::GameObject& chunk);

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    float BaseDamage() const;
    void ThrowCopies(const std::vector<TemplateRef>& chunks);
};

}  // namespace Brawlmere
