/*
 * Registers a particle effect template for each row of the material table, under the name that row
 * gives. A built effect is one short burst that flies outward, fades and asks to be destroyed once
 * it stops.
 */
#include "game/characters/limb_debris.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/content/content_tables.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// Sizes and speeds grow with the fighter: at a height of 3.2 units the scale would be 2, and the
// pieces would start at 3 to 9 units instead of 1.5 to 4.5.
void BuildDebris(engine::GameObject& root, const MaterialDebris& look) {
    // The row's sizes, and the speeds below, are for a figure 1.6 units tall.
    const float scale = kFighterHeight / 1.6f;
    auto& system = root.AddComponent<engine::ParticleSystem>();
    system.duration = 0.2f;
    system.looping = false;
    // With no steady emission the burst below is the sole source: 8 to 14 pieces at time zero.
    system.rateOverTime = 0.0f;
    system.bursts = {engine::ParticleBurst{0.0f, 8, 14}};
    system.startLifetime = {look.lifetime * 0.5f, look.lifetime};
    system.startSpeed = {1.5f * scale, 4.5f * scale};
    system.startSize = {look.size * 0.4f * scale, look.size * scale};
    system.startRotation = {0.0f, 360.0f};
    system.angularVelocity = {-360.0f, 360.0f};
    system.startColor = {look.dark, look.light};
    system.gravityModifier = look.gravity;
    system.drag = 0.6f;
    // In world space, pieces already thrown keep their path even if the emitting object moves.
    system.simulationSpace = engine::ParticleSimulationSpace::World;
    system.stopAction = engine::ParticleStopAction::Destroy;
    system.shape.type = engine::ParticleShapeType::Circle;
    system.shape.radius = 0.05f * scale;
    system.colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sortingLayerName = "Foreground";
}

}  // namespace

void RegisterLimbDebrisTemplates(TemplateRegistry& registry) {
    for (const MaterialRow& row : MaterialTable()) {
        const MaterialDebris look = row.debris;
        // The look is captured by value because the local copy is gone by the time a template gets
        // built.
        registry.Register(std::string(look.templateName),
                          [look](engine::GameObject& root) { BuildDebris(root, look); });
    }
}

}  // namespace Brawlmere
