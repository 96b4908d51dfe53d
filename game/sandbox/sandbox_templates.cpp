#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/sandbox_art.hpp"
#include "game/characters/ragdoll_builder.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/props/damagable.hpp"
#include "game/props/janitor.hpp"
#include "game/sandbox/brain.hpp"
#include "game/sandbox/zombie.hpp"
#include "game/sandbox/zombie_body_plan.hpp"
#include "game/sandbox/zombie_layer.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/sound_library.hpp"
#include "game/sound/zombie_sounds.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kBrainRadius = 0.17f;
constexpr float kBrainHealth = 5.0f;
// The zombie's skin under its clothes: grey-green, bruised.
constexpr Color kZombieSkin{0.66f, 0.80f, 0.58f, 1.0f};
// Clothes that have lain in the ground.
// Mild, so dark costumes still read against the darker backdrops.
constexpr Color kGraveDirt{0.86f, 0.82f, 0.70f, 1.0f};
constexpr Color kZombieGlow{0.80f, 1.0f, 0.70f, 1.0f};
// A body material the art paints for every part; rubber reads as soft, dead flesh.
constexpr const char* kZombieMaterial = "Rubber";

engine::Sprite Picture(std::string_view key) {
    const PictureRef picture = ArtRegistry::Game().Get(key);
    return picture ? picture->sprite : engine::Sprite{};
}

bool Sounds(const engine::Host& host) {
    return host.Locate<ManagerAudio>() != nullptr;
}

void BuildBrainBit(engine::GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetAngularDrag(0.5f);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.04f);
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(kBrainBitPicture);
    sprite.sortingOrder = -4;
    root.AddComponent<Janitor>();
}

void BuildBrain(engine::GameObject& root, const TemplateRef& bit) {
    root.SetTag(Damagable::kBrainTag);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetAngularDrag(0.3f);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(kBrainRadius);
    collider.SetDensity(2.0f);
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(kBrainPicture);
    // Over the fighters' and zombies' halos (kHaloSortingOrder), so one held stays pink.
    sprite.sortingOrder = kHaloSortingOrder + 1;
    auto& damagable = root.AddComponent<Damagable>();
    damagable.health = kBrainHealth;
    damagable._finalChunks.assign(6, bit);
    damagable._maxVelocity = 4.0f;
    if (Sounds(root.host())) damagable.brainFallSound = SoundLibrary::Get().brainFall;
    root.AddComponent<Brain>();
}

void BuildZombie(engine::GameObject& root) {
    engine::Host& host = root.host();
    const auto plan = ZombieBodyPlan();
    auto& voice = root.AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 0.9f;
    if (const ManagerAudio* audio = host.Locate<ManagerAudio>())
        voice.outputAudioMixerGroup = audio->mixerGroupCollisions;

    RagdollOptions options;
    options.tint = kZombieSkin;
    options.limbTag = "Zombie";
    // Buried clothes are mostly dark: a sickly glow keeps the shambler readable on the night
    // backdrops, and tells it from the fighter at a glance.
    options.brightHalo = true;
    options.haloTint = kZombieGlow;
    const std::vector<RagdollPart> parts = BuildRagdoll(root.transform(), plan, options);
    if (auto* physics = host.GetService<engine::Physics2D>()) {
        EnsureZombieLayer(*physics);
        for (const RagdollPart& part : parts) part.object->SetLayer(kZombieLayer);
    }

    // Dressed in what a fighter was buried in: one costume of the catalogue, dirtied.
    const auto skins = SkinTable();
    const SkinRow& costume =
        skins[static_cast<size_t>(host.random.Range(1, static_cast<int>(skins.size())))];
    const ArtRegistry& art = ArtRegistry::Game();
    for (size_t i = 0; i < parts.size(); ++i) {
        const RagdollPart& part = parts[i];
        part.body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        const std::string flesh = ContentNames::BodyPartPicture(kZombieMaterial, plan[i].name);
        if (art.Has(flesh)) part.renderer->sprite = Picture(flesh);
        if (part.skin) {
            const std::string cloth =
                ContentNames::SkinPartPicture(costume.unlockName, plan[i].skinSlot);
            if (art.Has(cloth)) part.skin->sprite = Picture(cloth);
            part.skin->color = kGraveDirt;
        }
        auto& damagable = part.object->AddComponent<Damagable>();
        damagable.isZombie = true;
        damagable.isZombieHead = i == FighterPart::kHead;
        if (Sounds(root.host())) {
            const SoundLibrary& sounds = SoundLibrary::Get();
            damagable.punchKick1Sound = sounds.punchKick1;
            damagable.punchKick2Sound = sounds.punchKick2;
            damagable.punchKick3Sound = sounds.punchKick3;
        }
    }
    const RagdollPart& headPart = parts[FighterPart::kHead];
    engine::GameObject& face = host.CreateObject("Face", &headPart.object->transform());
    face.transform().SetLocalPosition(plan[FighterPart::kHead].colliderOffset);
    auto& faceSprite = face.AddComponent<engine::SpriteRenderer>();
    faceSprite.sprite = Picture(kZombieFacePicture);
    faceSprite.sortingOrder = plan[FighterPart::kHead].sortingOrder * 4 + 1;

    auto& zombie = root.AddComponent<Zombie>();
    using namespace FighterPart;
    zombie.hips = &parts[kHips].object->transform();
    zombie.head = parts[kHead].body;
    zombie.bHand = parts[kBackHand].body;
    zombie.fHand = parts[kFrontHand].body;
    zombie.bFoot = parts[kBackFoot].body;
    zombie.fFoot = parts[kFrontFoot].body;
    zombie.bUpperLeg = &parts[kBackThigh].object->transform();
    zombie.bForeLeg = &parts[kBackShin].object->transform();
    zombie.fUpperLeg = &parts[kFrontThigh].object->transform();
    zombie.fForeLeg = &parts[kFrontShin].object->transform();
    zombie.bShoulder = &parts[kBackUpperArm].object->transform();
    zombie.fShoulder = &parts[kFrontUpperArm].object->transform();
    // Tuned to the fighter's size and weight (about 28 N), applied every physics step: the head
    // is lifted with some 36 N and each foot pulled down with 4, so the body hangs stretched
    // between them and stands straight, its feet still pressing on the ground; the probe
    // reaches a little past the standing head.
    zombie.stabilizerForce = 3600.0f;
    zombie.stabilizerRayDistanceFromHeadToGround = 1.25f * StandingHeadHeight(plan);
    zombie.feetForce = 4.0f;
    // The feet weigh a few hundredths: the step is sized to them, so it drags the body along
    // instead of kicking the foot off.
    zombie.feetForceTowardsBrain = 0.25f;
    zombie.distanceToImpulsePushHandsToBrain = 0.45f;
    // The whole body weighs about 2.9 kg (28 N): a hand pulls with at most a fifth of that.
    zombie.handsMaxForce = 6.0f;
    // The fade advances once per sprite per frame (about fifty of them): some two seconds.
    zombie.fadeSpeed = 0.01f;
    const sound::ZombieVoice& sounds = sound::ZombieSounds();
    zombie.EatSound = sounds.eat;
    zombie.TakeSound = sounds.take;
    zombie.WonderSound1 = sounds.wonder1;
    zombie.WonderSound2 = sounds.wonder2;
    zombie.DeathSound = sounds.death;
    parts[kBackHand].object->AddComponent<ZombieHand>();
    parts[kFrontHand].object->AddComponent<ZombieHand>();
}

}  // namespace

void RegisterSandboxTemplates(TemplateRegistry& registry) {
    registry.Register("Brain Bit", BuildBrainBit);
    registry.Register("Brain", [&registry](engine::GameObject& root) {
        BuildBrain(root, registry.Find("Brain Bit"));
    });
    registry.Register("Zombie", BuildZombie);
}

}  // namespace Brawlmere
