#include <memory>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/net/network_view.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/image_painter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/body_part_frame.hpp"
#include "game/art/crack_art.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/characters/body_plan.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/character_poses.hpp"
#include "game/characters/gem_blink.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/limb_debris.hpp"
#include "game/characters/ragdoll_builder.hpp"
#include "game/content/content_names.hpp"
#include "game/content/content_tables.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/sound_library.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

using namespace FighterPart;

// The gem holder's stone: a white diamond, tinted with the gem's colour.
engine::Sprite GemStone() {
    static const engine::Sprite sprite = [] {
        // At the body's pixels per unit, about a third of the chest's width.
        auto image = std::make_shared<engine::Image>(14, 14);
        engine::ImagePainter painter(*image);
        painter.Clear({0, 0, 0, 0});
        const engine::Vec2 outline[] = {{7, 0.5f}, {13.5f, 7}, {7, 13.5f}, {0.5f, 7}};
        painter.FillPolygon(outline, engine::Color{0.1f, 0.1f, 0.12f, 1.0f});
        const engine::Vec2 inner[] = {{7, 2.5f}, {11.5f, 7}, {7, 11.5f}, {2.5f, 7}};
        painter.FillPolygon(inner, engine::Color::White());
        return engine::Sprite::FromImage(image, kBodyPixelsPerUnit);
    }();
    return sprite;
}

struct AnimatorClips {
    std::vector<std::shared_ptr<const engine::AnimationClip>> poses;
    std::shared_ptr<const engine::AnimationClip> jumpLeft, jumpRight;
};

const AnimatorClips& Clips() {
    static const AnimatorClips clips = [] {
        AnimatorClips c;
        for (const PoseSpec& pose : FighterPoses()) c.poses.push_back(MakePoseClip(pose));
        c.jumpLeft = MakeJumpClip(true);
        c.jumpRight = MakeJumpClip(false);
        return c;
    }();
    return clips;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec2 at = {}) {
    engine::GameObject& o = parent.host().CreateObject(std::move(name), &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

void BuildCharacter(engine::GameObject& root) {
    auto& character = root.AddComponent<Character>();
    root.AddComponent<engine::NetworkView>();
    auto& animator = root.AddComponent<engine::Animator>();
    for (const auto& clip : Clips().poses) animator.AddState(clip->name(), clip);
    animator.AddState(Clips().jumpLeft->name(), Clips().jumpLeft);
    animator.AddState(Clips().jumpRight->name(), Clips().jumpRight);
    animator.SetDefaultState("Pose 1");
    character.animator = &animator;

    const auto plan = FighterBodyPlan();
    RagdollOptions options;
    options.sortingLayer = kOpponentLimbSortingLayer;
    const std::vector<RagdollPart> parts = BuildRagdoll(root.transform(), plan, options);
    // Sounds only where something can play them: a fighter made without the audio manager
    // (tests, tools) does not synthesize the library.
    const SoundLibrary* sounds =
        root.host().Locate<ManagerAudio>() ? &SoundLibrary::Get() : nullptr;
    const TemplateRef juice = TemplateRegistry::Game().Find("Juice");
    const ArtRegistry& art = ArtRegistry::Game();

    for (size_t i = 0; i < parts.size(); ++i) {
        const RagdollPart& part = parts[i];
        part.object->SetLayer(kFighterLayer);
        auto& limb = part.object->AddComponent<Limb>();
        limb.character = &character;
        limb.juice = juice;
        // The head's cracks run over the head itself.
        const std::string_view crackPart = i == kHead ? "Back Head" : plan[i].name;
        for (int stage = 1; stage <= kCrackStages; ++stage) {
            const std::string key = ContentNames::CrackPicture(crackPart, stage);
            if (!art.Has(key)) break;
            if (PictureRef picture = art.Get(key)) limb.crackStages.push_back(picture->sprite);
        }
        if (sounds) {
            limb.damageSounds = sounds->materialHits;
            limb.collisionSounds = sounds->limbThuds;
            limb.destructionSounds = sounds->limbBreaks;
            limb.gemBreakSounds = sounds->gemBreaks;
        }
        part.object->AddComponent<engine::NetworkView>();
        character.activeLimbs.push_back(&limb);
        character.rigidbodies.push_back(part.body);
        character.colliders.push_back(part.collider);
        if (part.joint) character.joints.push_back(part.joint);
        if (part.skin) character.skins.push_back(part.skin);
        if (plan[i].gemHolder) {
            engine::GameObject& gem = Child(*part.object, "Gem", plan[i].colliderOffset);
            gem.SetTag(kGemTag);
            auto& stone = gem.AddComponent<engine::SpriteRenderer>();
            stone.sprite = GemStone();
            stone.sortingLayerName = std::string(kOpponentLimbSortingLayer);
            stone.sortingOrder = plan[i].sortingOrder * 4 + 3;
            AddGemBlink(gem, kOpponentLimbSortingLayer, stone.sortingOrder + 1);
        }
    }

    // The head is three pictures on one frame: the head itself (its own renderer takes the
    // material's "Back Head"), the face and the sheen over it; its three clothing slots go over
    // all of them.
    engine::GameObject& head = *parts[kHead].object;
    const engine::Vec2 headCentre = plan[kHead].colliderOffset;
    const int headOrder = plan[kHead].sortingOrder * 4;
    for (const auto& [name, order] :
         {std::pair{"Face", headOrder + 1}, std::pair{"Front Head", headOrder + 2}}) {
        engine::GameObject& layer = Child(head, name);
        layer.SetTag(kLimbTag);
        auto& picture = layer.AddComponent<engine::SpriteRenderer>();
        picture.sortingLayerName = std::string(kOpponentLimbSortingLayer);
        picture.sortingOrder = order;
    }
    const std::pair<const char*, int> headSlots[] = {{"Back Head Skin", headOrder + 3},
                                                     {"Face Skin", headOrder + 4},
                                                     {"Front Head Skin", headOrder + 5}};
    for (const auto& [name, order] : headSlots) {
        auto& slot = Child(head, name, headCentre).AddComponent<engine::SpriteRenderer>();
        slot.sortingLayerName = std::string(kOpponentLimbSortingLayer);
        slot.sortingOrder = order;
        character.skins.push_back(&slot);
    }

    // Mounts in the hands, the holster on the back, the hands' targets under the root.
    const float hand = plan[kBackHand].colliderOffset.y;
    Child(*parts[kBackHand].object, "B Item", {0.0f, hand});
    Child(*parts[kFrontHand].object, "F Item", {0.0f, hand});
    engine::GameObject& holster =
        Child(*parts[kChest].object, "Melee Spawn",
              {-0.5f * plan[kChest].size.x, plan[kChest].colliderOffset.y});
    holster.transform().SetLocalRotation(-30.0f);
    character.meleeSpawn = &holster.transform();

    auto makeArm = [&](const char* name, const char* target, int upper, int fore, int handPart,
                       const char* mount) -> Arm& {
        engine::GameObject& ik =
            Child(root, target, parts[handPart].object->transform().position());
        engine::GameObject& o = Child(root, name);
        o.AddComponent<engine::NetworkView>();
        auto& arm = o.AddComponent<Arm>();
        arm.character = &character;
        arm.ik = &ik.transform();
        arm.upperArm = &parts[upper].object->transform();
        arm.forearm = &parts[fore].object->transform();
        arm.hand = &parts[handPart].object->transform();
        arm.mount = parts[handPart].object->transform().Find(mount);
        arm.rigidbodies = {parts[upper].body, parts[fore].body, parts[handPart].body};
        return arm;
    };
    Arm& back = makeArm("Back Arm", "Back IK", kBackUpperArm, kBackForearm, kBackHand, "B Item");
    Arm& front =
        makeArm("Front Arm", "Front IK", kFrontUpperArm, kFrontForearm, kFrontHand, "F Item");
    back.otherArm = &front;
    front.otherArm = &back;
    character.backArm = &back;
    character.frontArm = &front;

    // The limb pictures of every body material the art has painted; a part without one keeps
    // its plain picture.
    for (const MaterialRow& row : MaterialTable()) {
        if (row.code < 0 || row.code >= Character::kMaterialCount) continue;
        auto& sprites = character.materialsSprites[static_cast<size_t>(row.code)].sprites;
        auto add = [&](std::string_view name) {
            const std::string key = ContentNames::BodyPartPicture(row.unlockName, name);
            if (!art.Has(key)) return;
            if (PictureRef picture = art.Get(key)) sprites.push_back(std::move(picture));
        };
        for (const BodyPartSpec& spec : plan) add(spec.name);
        // Matched by name: "Head" takes the last picture naming it, so "Back Head" comes last.
        for (const std::string_view name : {"Front Head", "Face", "Back Head"}) add(name);
    }
    character.ApplyMaterialSprites(Character::Materials::Wood);

    for (const MaterialRow& row : MaterialTable())
        character.materialDebris[static_cast<size_t>(row.code)] =
            TemplateRegistry::Game().Find(row.debris.templateName);
    character.chipsParticlesPrefab = character.materialDebris[0];
    character.ropePrefab = TemplateRegistry::Game().Find("Rope");
    character.soulPrefab = TemplateRegistry::Game().Find("Soul");

    // The head force is scaled by the frame's time and added once a frame, so it acts through
    // one physics step of each: at 60 frames a second and the default 0.01 s step it lifts about
    // nine tenths of the body's weight. The ray reaches a fifth past the standing head, so a
    // fighter on its feet or fallen is held, and one in the air is not.
    character.stabilizerForce = 2500.0f;
    character.stabilizerRayDistanceFromHeadToGround = 1.2f * StandingHeadHeight(plan);
    character.distanceToFlip = 0.34f;
    character.appliedPose = 1;
}

}  // namespace

void RegisterCharacterTemplates(TemplateRegistry& registry) {
    RegisterLimbDebrisTemplates(registry);
    registry.Register("Character", BuildCharacter);
}

}  // namespace Brawlmere
