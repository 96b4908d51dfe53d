/*
 * Turns particle hits into sounds and floor stains. Awake settles the floor height and the colour
 * first, then tints the particle system and subscribes to its collisions; each hit then goes
 * through OnParticleCollision to Splat. A stain takes its x from the hit and its y from the floor
 * collider's object, whatever height the droplet struck at.
 */
#include "game/props/juice.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_time.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void Juice::Awake() {
    particleSystem = GetComponent<engine::ParticleSystem>();
    if (const auto* walls = host().Locate<ScreenBoundaries>())
        if (engine::Collider2D* floor = walls->surfaceCollider.get())
            surfacePosition = floor->transform().position();
    limb = gameObject().GetComponentInParent<Limb>();
    // Without a limb, character, gem or gem sprite, the colour already set on the component stays
    // in use.
    if (limb && limb->character && limb->character->gem)
        if (auto* gemSprite =
                limb->character->gem->gameObject().GetComponent<engine::SpriteRenderer>())
            color = gemSprite->color;
    if (particleSystem) {
        particleSystem->startColor = color;
        particleSystem->OnParticleCollision.Subscribe(
            *this, [this](const engine::ParticleCollision& hit) { OnParticleCollision(hit); });
    }
}

void Juice::OnParticleCollision(const engine::ParticleCollision& hit) {
    collisionEvents.push_back(hit);
    for (const engine::ParticleCollision& event : collisionEvents) Splat(event);
    collisionEvents.clear();
}

void Juice::Splat(const engine::ParticleCollision& hit) {
    const bool paused = IsGamePaused(host());
    ManagerAudio* audio = host().Locate<ManagerAudio>();
    // A pause mutes only the sound; the stain is still made.
    if (!paused && audio)
        audio->MakeSound(splatSounds, &transform(), ManagerAudio::mixerGroup::Collisions);
    if (!bloodStainPrefab) return;
    engine::Random& random = host().random;
    engine::GameObject& stain =
        bloodStainPrefab->Instantiate(host(), {hit.point.x, surfacePosition.y}, 0.0f);
    if (auto* sprite = stain.GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
        sprite->flipX = random.Value() < 0.5f;
        sprite->flipY = random.Value() < 0.5f;
    }
    engine::Transform& t = stain.transform();
    const engine::Vec2 scale = t.localScale();
    // Varies the stains of one prefab: a scale of 1 by 1 ends with a width between 0.95 and 1.05
    // and a height between 0.99 and 1.
    t.SetLocalScale({scale.x + random.Range(-0.05f, 0.05f), scale.y + random.Range(-0.01f, 0.0f)});
    // Stains never move again: nothing simulates them.
    const engine::Vec2 at = t.position();
    t.SetPosition({at.x, at.y + random.Range(-0.1f, 0.1f)});
}

}  // namespace Brawlmere
