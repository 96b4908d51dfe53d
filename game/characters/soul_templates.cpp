// The soul, its arrival burst, and the two gem ability objects.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/art_registry.hpp"
#include "game/characters/gem.hpp"
#include "game/characters/soul.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/sound_library.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

constexpr const char* kSoulsLayer = "Foreground";
constexpr float kCoreSize = 0.26f;  // world units across

// A bright core trailing a stream of sparks that fade where they were left.
void BuildSoul(engine::GameObject& root) {
    auto& trail = root.AddComponent<engine::ParticleSystem>();
    trail.looping = true;
    trail.duration = 1.0f;
    trail.rateOverTime = 70.0f;
    trail.startLifetime = {0.25f, 0.5f};
    trail.startSpeed = {0.05f, 0.4f};
    trail.startSize = {0.06f, 0.14f};
    // World space leaves each spark where it was emitted; in local space the sparks would move
    // along with the soul and no trail would form.
    trail.simulationSpace = engine::ParticleSimulationSpace::World;
    trail.shape.type = engine::ParticleShapeType::Circle;
    trail.shape.radius = 0.04f;
    trail.colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
    // At 70 sparks a second living at most half a second, about 35 are alive at once, so this cap
    // leaves room to spare. Raising the rate or the lifetime needs a fresh look at it.
    trail.maxParticles = 64;
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sortingLayerName = kSoulsLayer;

    auto& core = root.AddComponent<engine::SpriteRenderer>();
    core.sprite = engine::ParticleRenderer::DefaultSprite();
    // Scales the picture to kCoreSize whatever its pixel width: one 52 pixels wide gets 200 pixels
    // per unit and so spans 0.26 units.
    core.sprite.pixelsPerUnit = core.sprite.rect.width / kCoreSize;
    core.sortingLayerName = kSoulsLayer;
    core.sortingOrder = 1;
    root.transform().SetLocalScale({1.0f, 1.0f});

    auto& soul = root.AddComponent<Soul>();
    // Soul keeps plain pointers to the trail and the core, which works because all three
    // components live on the same object.
    soul.ps = &trail;
    soul.core = &core;
    // This name must match the one RegisterSoulTemplates gives the burst.
    soul.soulReceivedParticles = TemplateRegistry::Game().Find("Soul Received Particles");
    // Without an audio manager the clip list stays empty, and PlayArrivalEffects then skips the
    // sound.
    if (root.host().Locate<ManagerAudio>())
        soul.receivedSoulSound = SoundLibrary::Get().soulArrivals;
}

// A ring of sparks bursting out of the gem.
void BuildSoulReceivedParticles(engine::GameObject& root) {
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    // Must stay off: a looping burst would not come to an end, and the stop action below would not
    // remove it.
    burst.looping = false;
    burst.duration = 0.3f;
    burst.rateOverTime = 0.0f;
    burst.bursts = {engine::ParticleBurst{0.0f, 14, 20}};
    burst.startLifetime = {0.3f, 0.6f};
    burst.startSpeed = {1.0f, 2.5f};
    burst.startSize = {0.05f, 0.12f};
    burst.drag = 2.0f;
    burst.simulationSpace = engine::ParticleSimulationSpace::World;
    burst.shape.type = engine::ParticleShapeType::Circle;
    burst.shape.radius = 0.05f;
    burst.colorOverLifetime = engine::Gradient(engine::Color::White(), engine::Color{1, 1, 1, 0});
    // Each arriving soul creates its own burst and keeps no reference to it, so the burst has to
    // remove itself.
    burst.stopAction = engine::ParticleStopAction::Destroy;
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sortingLayerName = kSoulsLayer;
    renderer.sortingOrder = 2;
}

// The HUD controls each gem adds once charged (the jump buttons, the melee buttons).
const char* GemControlsTemplate(int code) {
    // Any code other than 1 gets the jump buttons, so a gem kind with other controls needs its own
    // case here.
    return code == 1 ? "UIMelee" : "UIJumps";
}

void BuildGem(engine::GameObject& root, const GemRow& row) {
    auto& gem = root.AddComponent<Gem>();
    gem.maximumEnergy = 1.0f;
    // A gem with no registered picture is still built, just without its icon being set.
    if (PictureRef picture = ArtRegistry::Game().Get(ContentNames::GemPicture(row.unlockName)))
        gem.icon = picture->sprite;
    gem.userInterfacePrefab = TemplateRegistry::Game().Find(GemControlsTemplate(row.code));
}

}  // namespace

void RegisterSoulTemplates(TemplateRegistry& registry) {
    registry.Register("Soul", BuildSoul);
    registry.Register("Soul Received Particles", BuildSoulReceivedParticles);
    // Adding a row to the gem table is enough to register its template. GemTemplate returns the
    // bare unlock name, as the weapon and prop names do, so a gem's name must not clash with
    // theirs or with the two above. The builder captures its own copy of the row, so it does not
    // depend on the loop variable.
    for (const GemRow& row : GemTable())
        registry.Register(ContentNames::GemTemplate(row.unlockName),
                          [row](engine::GameObject& root) { BuildGem(root, row); });
}

}  // namespace Brawlmere
