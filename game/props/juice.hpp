#pragma once
// The droplet spray of a hit limb: droplets in the colour of the fighter's gem that leave a
// stain on the arena floor where they land.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/render/particle_collision.hpp"
#include "game/templates/template_registry.hpp"

namespace engine {
class ParticleSystem;
}

namespace Brawlmere {

class Limb;

class Juice : public engine::Component {
public:
    TemplateRef bloodStainPrefab;
    engine::Color color = engine::Color::White();
    engine::Handle<Limb> limb;
    engine::Handle<engine::ParticleSystem> particleSystem;
    engine::AudioClips splatSounds;
    engine::Vec2 surfacePosition;
    std::vector<engine::ParticleCollision> collisionEvents;

    void Awake() override;

private:
    void OnParticleCollision(const engine::ParticleCollision& hit);
    void Splat(const engine::ParticleCollision& hit);
};

}  // namespace Brawlmere
