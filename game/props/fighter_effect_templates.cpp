// The templates of a fighter's small effects: "Rope" across a parted joint, the "Juice" a hit
// limb sprays and the "Juice Stain" its droplets leave on the floor.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/effect_art.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/rope.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/janitor.hpp"
#include "game/props/juice.hpp"
#include "game/props/stain.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/sound_library.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

// A missing picture gives an empty sprite instead of failing, so callers that need its size have
// to test valid() first.
engine::Sprite Picture(const std::string& key) {
    const PictureRef picture = ArtRegistry::Game().Get(key);
    return picture ? picture->sprite : engine::Sprite{};
}

void BuildRope(engine::GameObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(kRopePicture);
    // Behind both fighters' limbs, before the backdrop and the dead pieces.
    sprite.sortingLayerName = "Default";
    // The renderer starts disabled, so a new rope stays unseen until something enables it.
    sprite.SetEnabled(false);
    // The picture is one unit long and a little thick: the cord is a fiftieth of the fighter.
    const float width = sprite.sprite.valid() ? sprite.sprite.size().x : 1.0f;
    // Dividing by the picture's width cancels it out: a picture 0.5 wide is scaled by
    // kFighterHeight * 0.05 and ends up kFighterHeight * 0.025 wide. An empty sprite counts as 1
    // wide, which avoids a division by its size.
    root.transform().SetLocalScale({kFighterHeight * 0.025f / width, 1.0f});
    // The end object is made first, so it is already a child when Rope is added.
    root.host().CreateObject(Rope::kRopeEndName, &root.transform());
    root.AddComponent<Rope>();
}

void BuildJuiceStain(engine::GameObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(JuiceStainPicture(root.host().random.Range(0, kJuiceStainShapes)));
    sprite.sortingLayerName = Janitor::kGarbageLayerName;
    sprite.sortingOrder = 5;
    root.AddComponent<Stain>();
}

void BuildJuice(engine::GameObject& root, TemplateRef stain) {
    const float size = kFighterHeight;
    auto& drops = root.AddComponent<engine::ParticleSystem>();
    drops.duration = 0.3f;
    drops.looping = false;
    // With no steady rate, the burst at time zero is the only source: 8 to 14 droplets and then
    // nothing.
    drops.rateOverTime = 0.0f;
    drops.bursts = {engine::ParticleBurst{0.0f, 8, 14}};
    drops.startLifetime = {0.8f, 1.6f};
    // Speeds and sizes are multiples of the fighter's height, so the spray keeps its proportions
    // if that constant changes.
    drops.startSpeed = {1.2f * size, 3.2f * size};
    drops.startSize = {0.022f * size, 0.05f * size};
    drops.gravityModifier = 1.0f;
    drops.drag = 0.2f;
    // In world space the droplets keep their own paths when the limb that sprayed them moves on.
    drops.simulationSpace = engine::ParticleSimulationSpace::World;
    drops.shape.type = engine::ParticleShapeType::Cone;
    drops.shape.angle = 70.0f;
    drops.shape.radius = 0.03f * size;
    drops.collision.enabled = true;
    drops.collision.response = engine::ParticleCollisionResponse::Kill;
    // This is a bit mask, not a layer number: layer 8 would give 256. Only the arena stops a
    // droplet, so it passes through fighters.
    drops.collision.collidesWith = 1u << kArenaLayer;
    // The object removes itself once the spray has ended, so no caller has to clean it up.
    drops.stopAction = engine::ParticleStopAction::Destroy;
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sprite = Picture(kJuiceDropletPicture);
    renderer.sortingLayerName = "Foreground";

    auto& juice = root.AddComponent<Juice>();
    juice.bloodStainPrefab = std::move(stain);
    // Without an audio manager the sound list stays empty and the library is not asked for.
    if (root.host().Locate<ManagerAudio>()) juice.splatSounds = SoundLibrary::Get().splats;
}

}  // namespace

void RegisterFighterEffectTemplates(TemplateRegistry& registry) {
    registry.Register("Rope", BuildRope);
    registry.Register("Juice Stain", BuildJuiceStain);
    // The stain is looked up when a juice is built, not now. The lambda holds the registry by
    // reference, so the registry must outlive it.
    registry.Register("Juice", [&registry](engine::GameObject& root) {
        BuildJuice(root, registry.Find("Juice Stain"));
    });
}

}  // namespace Brawlmere
