#pragma once
// A wall, floor or prop that reacts to projectiles: a penetration sound, a puff of particles
// and a bullet mark where the shot landed.
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

class ProjectileHitsSurfaceCollisionEffect : public engine::Component {
public:
    engine::Color graphicsColor = engine::Color::Black();
    TemplateRef particlesPrefab;  // optional
    TemplateRef graphicsPrefab;   // optional: the mark
    engine::AudioClips penetrationSounds;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Brawlmere
