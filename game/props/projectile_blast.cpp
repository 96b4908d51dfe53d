#include "game/props/projectile_blast.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/armoury_helpers.hpp"
#include "game/sound/manager_audio.hpp"

namespace Brawlmere {

void ProjectileBlast::Spawn(engine::Host& host, const engine::Transform& at) const {
    if (explosion) {
        engine::GameObject& blast = explosion->Instantiate(host, at.position(), at.rotation());
        blast.SetActive(true);
        // A burst of particles removes itself when its last particle is gone.
        if (!blast.GetComponent<engine::ParticleSystem>()) host.Destroy(blast, 0.016f);
    }
    PlayEffect(sounds, at, ManagerAudio::mixerGroup::Destructions);
}

}  // namespace Brawlmere
