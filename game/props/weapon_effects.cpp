/*
 * Builds two particle effects and registers them under their template names, from which weapons'
 * explosions and burning limbs are made. Each builder takes a bare root object and gives it a
 * particle system and a renderer on the "Foreground" layer. The explosion is a single burst that
 * ends by itself, while the flame loops and also carries a LimbFlame.
 */
#include "engine/core/game_object.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/props/limb_flame.hpp"
#include "game/props/weapon_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// A ball of fire and smoke that throws itself out once and goes.
void BuildExplosion(engine::GameObject& root) {
    auto& system = root.AddComponent<engine::ParticleSystem>();
    system.duration = 0.3f;
    system.looping = false;
    system.rateOverTime = 0.0f;
    // With the steady rate at zero, this burst at time 0 is the only source: 26 to 36 particles at
    // once.
    system.bursts = {engine::ParticleBurst{0.0f, 26, 36}};
    system.startLifetime = {0.35f, 0.8f};
    system.startSpeed = {1.0f, 5.0f};
    system.startSize = {0.15f, 0.45f};
    system.startRotation = {0.0f, 360.0f};
    system.startColor = {engine::Color{1.0f, 0.85f, 0.3f, 1.0f},
                         engine::Color{1.0f, 0.35f, 0.1f, 1.0f}};
    // Negative gravity makes the particles drift upwards, while the drag soon brakes their outward
    // rush.
    system.gravityModifier = -0.1f;
    system.drag = 2.5f;
    system.simulationSpace = engine::ParticleSimulationSpace::World;
    // The object goes once the system has stopped, which waits for the last particles: up to 0.8
    // seconds, well past the 0.3 of the duration.
    system.stopAction = engine::ParticleStopAction::Destroy;
    system.shape.type = engine::ParticleShapeType::Circle;
    system.shape.radius = 0.2f;
    // Multiplies each particle's start colour: white leaves it as it is at birth, and the grey
    // with zero alpha darkens it to smoke and fades it out.
    system.colorOverLifetime =
        engine::Gradient(engine::Color::White(), engine::Color{0.3f, 0.3f, 0.3f, 0.0f});
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sortingLayerName = "Foreground";
}

// Flames licking up from a burning limb for a few seconds.
void BuildFlame(engine::GameObject& root) {
    auto& system = root.AddComponent<engine::ParticleSystem>();
    system.duration = 1.0f;
    // Looping makes the duration a cycle's length, not the flame's life. At 30 a second, living
    // 0.25 to 0.5 seconds, about 8 to 15 particles are alive at a time.
    system.looping = true;
    system.rateOverTime = 30.0f;
    system.startLifetime = {0.25f, 0.5f};
    system.startSpeed = {0.3f, 0.9f};
    system.startSize = {0.06f, 0.16f};
    system.startColor = {engine::Color{1.0f, 0.9f, 0.3f, 1.0f},
                         engine::Color{1.0f, 0.4f, 0.1f, 1.0f}};
    system.gravityModifier = -0.3f;
    // Particles stay where they were emitted, so a moving limb trails its flames behind it.
    system.simulationSpace = engine::ParticleSimulationSpace::World;
    system.stopAction = engine::ParticleStopAction::Destroy;
    system.shape.type = engine::ParticleShapeType::Circle;
    system.shape.radius = 0.08f;
    system.colorOverLifetime =
        engine::Gradient(engine::Color::White(), engine::Color{1.0f, 0.2f, 0.0f, 0.0f});
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sortingLayerName = "Foreground";
    root.AddComponent<LimbFlame>();
}

}  // namespace

void RegisterWeaponEffectTemplates(TemplateRegistry& registry) {
    registry.Register(std::string(kExplosionTemplate), BuildExplosion);
    registry.Register(std::string(kFlameTemplate), BuildFlame);
}

}  // namespace Brawlmere
