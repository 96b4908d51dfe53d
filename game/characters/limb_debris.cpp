/*
 * Registers one particle effect per body material. All of them share BuildDebris and differ only
 * in their table row, which holds the colours, size, gravity and lifetime. Rows and template names
 * are matched by index, so both lists have to keep the same order and length.
 */
#include "game/characters/limb_debris.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

struct DebrisLook {
    // The two ends of the range from which a piece gets its start colour.
    engine::Color light, dark;
    float size;      // largest piece, world units
    float gravity;   // sparks and cotton barely fall, rock drops
    float lifetime;  // longest, seconds
};

// clang-format off
constexpr DebrisLook kLooks[] = {
    {{0.80f, 0.60f, 0.36f, 1}, {0.52f, 0.34f, 0.18f, 1}, 0.07f, 1.0f, 1.1f},  // wood
    {{1.00f, 0.92f, 0.55f, 1}, {1.00f, 0.62f, 0.18f, 1}, 0.03f, 0.4f, 0.5f},  // metal: sparks
    {{0.55f, 0.82f, 0.32f, 1}, {0.26f, 0.55f, 0.18f, 1}, 0.06f, 0.5f, 1.2f},  // grass
    {{0.28f, 0.26f, 0.26f, 1}, {0.12f, 0.12f, 0.12f, 1}, 0.07f, 1.0f, 1.0f},  // rubber
    {{0.95f, 0.95f, 0.95f, 1}, {0.70f, 0.70f, 0.72f, 1}, 0.06f, 1.0f, 1.0f},  // plastic
    {{0.80f, 0.95f, 1.00f, 0.8f}, {0.55f, 0.80f, 0.92f, 0.6f}, 0.05f, 1.2f, 0.9f},  // glass
    {{0.62f, 0.60f, 0.58f, 1}, {0.38f, 0.36f, 0.35f, 1}, 0.08f, 1.5f, 1.0f},  // rock
    {{0.78f, 0.64f, 0.45f, 1}, {0.60f, 0.47f, 0.31f, 1}, 0.07f, 0.8f, 1.1f},  // carton
    {{1.00f, 1.00f, 1.00f, 1}, {0.88f, 0.88f, 0.90f, 1}, 0.08f, 0.15f, 1.6f}, // cotton
};
// clang-format on

void BuildDebris(engine::GameObject& root, const DebrisLook& look) {
    // The table's sizes, and the speeds below, are for a figure 1.6 units tall.
    const float scale = kFighterHeight / 1.6f;
    auto& system = root.AddComponent<engine::ParticleSystem>();
    system.duration = 0.2f;
    system.looping = false;
    system.rateOverTime = 0.0f;
    // With a rate of zero this burst is the only source of pieces, 8 to 14 of them at the start.
    system.bursts = {engine::ParticleBurst{0.0f, 8, 14}};
    // The shortest life is half the longest, so wood lasts 0.55 to 1.1 seconds.
    system.startLifetime = {look.lifetime * 0.5f, look.lifetime};
    system.startSpeed = {1.5f * scale, 4.5f * scale};
    // Wood pieces run from 0.028 to 0.07 before scaling.
    system.startSize = {look.size * 0.4f * scale, look.size * scale};
    system.startRotation = {0.0f, 360.0f};
    system.angularVelocity = {-360.0f, 360.0f};
    system.startColor = {look.dark, look.light};
    system.gravityModifier = look.gravity;
    system.drag = 0.6f;
    // Pieces already in flight do not follow the object if it moves.
    system.simulationSpace = engine::ParticleSimulationSpace::World;
    // The effect does not loop, so it ends and removes its own object; Limb::PlaceDebris keeps no
    // reference to it.
    system.stopAction = engine::ParticleStopAction::Destroy;
    system.shape.type = engine::ParticleShapeType::Circle;
    system.shape.radius = 0.05f * scale;
    // White leaves the start colour as it is, and only the alpha runs out.
    system.colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sortingLayerName = "Foreground";
}

}  // namespace

void RegisterLimbDebrisTemplates(TemplateRegistry& registry) {
    for (size_t i = 0; i < kLimbDebrisTemplates.size(); ++i) {
        // Copied and captured by value, so the stored builder does not depend on the loop once it
        // has ended.
        const DebrisLook look = kLooks[i];
        registry.Register(std::string(kLimbDebrisTemplates[i]),
                          [look](engine::GameObject& root) { BuildDebris(root, look); });
    }
}

}  // namespace Brawlmere
