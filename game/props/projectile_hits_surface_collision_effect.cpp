/*
 * A collision with an object tagged Projectile makes a sound and spawns up to two effects at the
 * position of that object, not at a contact point. The three reactions are independent: without an
 * audio manager or one of the prefabs, the others still happen.
 */
#include "game/props/projectile_hits_surface_collision_effect.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void ProjectileHitsSurfaceCollisionEffect::OnCollisionEnter2D(
    const engine::Collision2D& collision) {
    if (!collision.collider || !collision.collider->gameObject().CompareTag("Projectile")) return;
    if (ManagerAudio* audio = host().Locate<ManagerAudio>())
        audio->MakeSound(penetrationSounds, &transform(), ManagerAudio::mixerGroup::Collisions);
    const engine::Vec2 at = collision.collider->transform().position();
    if (particlesPrefab) {
        engine::GameObject& puff = particlesPrefab->Instantiate(host());
        // The particles keep the rotation their template gave them.
        puff.transform().SetPosition(at);
    }
    if (graphicsPrefab) {
        engine::GameObject& mark = graphicsPrefab->Instantiate(host(), at, 0.0f);
        // Each sprite renderer found on the mark takes graphicsColor in place of its template's
        // colour.
        for (auto* sprite : mark.GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->color = graphicsColor;
    }
}

}  // namespace Brawlmere
