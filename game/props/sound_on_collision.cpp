/*
 * On contact with a collider tagged "Arena", asks the host's audio manager for one sound at this
 * object's transform; other contacts, or a missing manager or clip, stay silent.
 */
#include "game/props/sound_on_collision.hpp"

#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void SoundOnCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || !collision.collider->gameObject().CompareTag("Arena")) return;
    ManagerAudio* audio = host().Locate<ManagerAudio>();
    if (!audio || !audio->brainFallSound) return;
    audio->MakeSound({audio->brainFallSound}, &transform(), ManagerAudio::mixerGroup::Collisions);
}

}  // namespace Brawlmere
