#pragma once
// The burst a shot leaves as it goes off (a grenade, a rocket): the explosion's object and its
// sound, shared by the kinds that explode.
#include "engine/audio/audio_clip.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class Host;
class Transform;
}  // namespace engine

namespace Brawlmere {

struct ProjectileBlast {
    TemplateRef explosion;
    engine::AudioClips sounds;

    // Made where the shot stands, turned as it is.
    void Spawn(engine::Host& host, const engine::Transform& at) const;
};

}  // namespace Brawlmere
