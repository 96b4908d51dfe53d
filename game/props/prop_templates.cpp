/*
 * Fills the template registry with one builder for each prop, which adds components, pictures and
 * child objects to the root it is handed. The vase, the box and the gift gem share BuildBreakable
 * and differ in their PropLook, body type and sounds. The lightning field is made partly of
 * another template, the bolt, which it fetches from the same registry as it is built. Missing
 * sounds or pictures do not stop a build: the clips or the sprite stay empty.
 */
#include <string>

#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/art/art_registry.hpp"
#include "game/art/hazard_art.hpp"
#include "game/art/prop_art.hpp"
#include "game/art/prop_shapes.hpp"
#include "game/content/content_names.hpp"
#include "game/props/disassembler.hpp"
#include "game/props/eater.hpp"
#include "game/props/emoji.hpp"
#include "game/props/fly.hpp"
#include "game/props/lightning_bolt.hpp"
#include "game/props/lightning_crackle.hpp"
#include "game/props/lightning_hitter.hpp"
#include "game/props/limb_flame.hpp"
#include "game/props/prop_templates.hpp"
#include "game/props/puts_on_fire.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/mumble_sounds.hpp"
#include "game/sound/sound_library.hpp"
#include "game/templates/game_templates.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

using engine::Color;
using engine::Vec2;

// Sounds come with the templates only where the game plays them (tests build props without).
const SoundLibrary* Sounds(const engine::Host& host) {
    // Null without an audio manager, so a caller tests the result before it reads any clips.
    return host.Locate<ManagerAudio>() ? &SoundLibrary::Get() : nullptr;
}

// A key with no picture gives an empty sprite, so a prop can be built without its art.
engine::Sprite Picture(const std::string& key) {
    const PictureRef picture = ArtRegistry::Game().Get(key);
    return picture ? picture->sprite : engine::Sprite{};
}

// Gives one point for each pixel point, in the same order, because the order of the points is what
// draws a polygon's outline.
std::vector<Vec2> InUnits(const art::PropShape& shape, const std::vector<Vec2>& pixels) {
    std::vector<Vec2> out;
    out.reserve(pixels.size());
    for (const Vec2& p : pixels) out.push_back(art::PropUnits(shape, p));
    return out;
}

// The registrations fill this by position, so a change in the order of the fields must be made
// there too. The name is the key to the shape, the picture of the whole and the pictures of the
// pieces.
struct PropLook {
    const char* unlockName;
    float firmness;  // units per second
    float density;   // of the whole and its pieces
    bool breaksOnlyWhenTold;
};

// The whole with its collider and picture, and its hidden pieces below it.
Disassembler& BuildBreakable(engine::GameObject& root, const PropLook& look,
                             engine::RigidbodyType2D type, const engine::AudioClips& sounds) {
    // Null for a name without a shape: the collider then gets no points of its own and no pieces
    // are made.
    const art::PropShape* shape = art::PropShapeOf(look.unlockName);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(type);
    auto& collider = root.AddComponent<engine::PolygonCollider2D>();
    collider.SetDensity(look.density);
    if (shape) collider.SetPoints(InUnits(*shape, shape->hull));
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(ContentNames::DestructiblePicture(look.unlockName));
    sprite.sortingOrder = -5;
    // The index names the piece and also picks its picture, so the order of the shape's pieces
    // must match that of the piece pictures.
    for (size_t i = 0; shape && i < shape->pieces.size(); ++i) {
        const art::PropPiece& p = shape->pieces[i];
        engine::GameObject& piece =
            root.host().CreateObject("Piece " + std::to_string(i), &root.transform());
        piece.transform().SetLocalPosition(art::PropUnits(*shape, p.centre));
        auto& pieceBody = piece.AddComponent<engine::Rigidbody2D>();
        pieceBody.SetAngularDrag(0.5f);
        auto& pieceCollider = piece.AddComponent<engine::CircleCollider2D>();
        // The circle is a little smaller than the piece, so neighbours overlap less when they are
        // let loose: a radius of 100 pixels counts as 85 before it is turned into units.
        pieceCollider.SetRadius(p.radius * 0.85f / art::kPropPixelsPerUnit);
        pieceCollider.SetDensity(look.density);
        auto& pieceSprite = piece.AddComponent<engine::SpriteRenderer>();
        pieceSprite.sprite = Picture(PropPiecePicture(look.unlockName, static_cast<int>(i)));
        pieceSprite.sortingOrder = -5;
        // Inactive, the piece's body and collider stay out of the physics while the whole still
        // stands.
        piece.SetActive(false);
    }
    auto& disassembler = root.AddComponent<Disassembler>();
    disassembler.firmness = look.firmness;
    disassembler.ignoreFirstCollision = look.breaksOnlyWhenTold;
    disassembler.destructionSounds = sounds;
    return disassembler;
}

// Three lines make the bolt: a wide, faint glow on the root, and a thin bright core and a fork on
// children of their own. The children's order of 21 draws them over the glow at 20.
void BuildLightningBolt(engine::GameObject& root) {
    auto line = [](engine::GameObject& on, float width, Color color, int order) {
        auto& l = on.AddComponent<engine::LineRenderer>();
        l.SetWidth(width);
        l.SetColor(color);
        l.numCapVertices = 2;
        l.sortingLayerName = "Foreground";
        l.sortingOrder = order;
        return &l;
    };
    line(root, 0.11f, Color{0.45f, 0.72f, 1.0f, 0.45f}, 20);
    engine::GameObject& core =
        root.host().CreateObject(LightningBolt::kCoreName, &root.transform());
    line(core, 0.035f, Color{0.95f, 0.98f, 1.0f, 1.0f}, 21);
    engine::GameObject& fork = root.host().CreateObject("Fork", &root.transform());
    line(fork, 0.03f, Color{0.7f, 0.88f, 1.0f, 0.9f}, 21);
    root.AddComponent<LightningBolt>();
}

// The bolt's template must be registered by the time a field is built, since the arcs are made
// from it without a test.
void BuildLightningField(engine::GameObject& root, const TemplateRef& bolt) {
    constexpr float kRadius = 0.9f;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& field = root.AddComponent<engine::CircleCollider2D>();
    field.SetRadius(kRadius);
    // As a trigger the field notices what enters it without pushing it away.
    field.SetIsTrigger(true);
    auto& orb = root.AddComponent<engine::SpriteRenderer>();
    // The picture is sized to 2.2 radii, 1.98 units, slightly more than the field's diameter of
    // 1.8. One 198 pixels wide gets 100 pixels per unit.
    orb.sprite = Picture(kLightningOrbPicture);
    // The orb's haze fills the field.
    if (orb.sprite.valid()) orb.sprite.pixelsPerUnit = orb.sprite.rect.width / (kRadius * 2.2f);
    orb.sortingLayerName = "Foreground";
    // One below the bolt's glow, so the arcs are drawn over the orb.
    orb.sortingOrder = 19;
    auto& hitter = root.AddComponent<LightningHitter>();
    hitter.boltPrefab = bolt;
    if (const SoundLibrary* sounds = Sounds(root.host())) hitter.zapSounds = sounds->zaps;
    auto& crackle = root.AddComponent<LightningCrackle>();
    crackle.radius = kRadius * 0.8f;
    // Each arc is a bolt under the root with a tip object as its target. The crackle is handed
    // only the bolts and can reach the tips through them. It gets a radius of 0.72, which keeps it
    // inside the field's 0.9.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& arc = bolt->Instantiate(root.host(), &root.transform());
        engine::GameObject& tip =
            root.host().CreateObject("Arc Tip " + std::to_string(i), &root.transform());
        if (auto* b = arc.GetComponent<LightningBolt>()) {
            b->target = &tip;
            b->segmentLength = 0.08f;
            b->forkChance = 0.2f;
            crackle.arcs.emplace_back(b);
        }
    }
}

void BuildEater(engine::GameObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = Picture(kEaterPicture);
    sprite.sortingLayerName = "Foreground";
    sprite.sortingOrder = 10;
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    // The trail lasts 0.35 seconds and narrows to nothing at its far end; its order of 9 puts it
    // just behind the eater at 10.
    trail.time = 0.35f;
    trail.startWidth = 0.12f;
    trail.endWidth = 0.0f;
    trail.numCapVertices = 2;
    trail.sortingLayerName = "Foreground";
    trail.sortingOrder = 9;
    root.AddComponent<Eater>();
}

// Fire: a flame that lights the limb it touches and keeps burning there.
void BuildFire(engine::GameObject& root) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity the flame does not drop from where it is placed.
    body.SetGravityScale(0.0f);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.12f);
    collider.SetIsTrigger(true);
    auto& flames = root.AddComponent<engine::ParticleSystem>();
    flames.duration = 1.0f;
    flames.looping = true;
    // At 45 a second and at most 0.7 seconds of life, about 32 particles burn at once, well within
    // the limit of 64.
    flames.rateOverTime = 45.0f;
    flames.startLifetime = {0.35f, 0.7f};
    flames.startSpeed = {0.3f, 0.7f};
    flames.startSize = {0.16f, 0.3f};
    flames.startRotation = {-20.0f, 20.0f};
    flames.startColor = {Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{1.0f, 0.8f, 0.35f, 1.0f}};
    // The alpha falls to zero at the end of a particle's life, so it fades out instead of
    // vanishing at once.
    flames.colorOverLifetime = engine::Gradient({{0.0f, Color{1.0f, 1.0f, 0.8f, 1.0f}},
                                                 {0.35f, Color{1.0f, 0.6f, 0.15f, 0.95f}},
                                                 {0.75f, Color{0.85f, 0.2f, 0.05f, 0.6f}},
                                                 {1.0f, Color{0.3f, 0.1f, 0.05f, 0.0f}}});
    flames.sizeOverLifetime = engine::ParticleCurve(1.0f, 0.35f);
    flames.gravityModifier = -0.25f;  // flames rise
    flames.drag = 0.5f;
    // In world space, particles already given off stay behind when the flame moves, which makes it
    // trail.
    flames.simulationSpace = engine::ParticleSimulationSpace::World;
    flames.shape.type = engine::ParticleShapeType::Circle;
    flames.shape.radius = 0.07f;
    flames.maxParticles = 64;
    auto& renderer = root.AddComponent<engine::ParticleRenderer>();
    renderer.sprite = Picture(kFlamePicture);
    renderer.sortingLayerName = "Foreground";
    renderer.sortingOrder = 5;
    root.AddComponent<PutsOnFire>();
    // ProjectileFire looks for this component on the flame it copies, to tell it which limb is
    // burning.
    root.AddComponent<LimbFlame>();
}

void BuildEmoji(engine::GameObject& root) {
    engine::GameObject& image = root.host().CreateObject(Emoji::kImageName, &root.transform());
    auto& sprite = image.AddComponent<engine::SpriteRenderer>();
    sprite.sortingLayerName = "Foreground";
    sprite.sortingOrder = 40;
    // Fully transparent at first, so a new emoji shows nothing until its alpha is raised.
    sprite.color.a = 0.0f;
    auto& emoji = root.AddComponent<Emoji>();
    emoji.image = &sprite;
    if (Sounds(root.host())) {
        // Made once, when the first emoji with sound is built, and used again for the later ones.
        static const engine::AudioClips mumbles = sound::Mumbles(4);
        emoji.mumbling = mumbles;
    }
    // Emoji without a picture are skipped, so a place in allEmoji need not be the emoji's number:
    // if picture 1 is missing, picture 2 sits at index 1.
    for (int i = 0; i < kEmojiCount; ++i)
        if (PictureRef picture = ArtRegistry::Game().Get(EmojiPicture(i)))
            emoji.allEmoji.push_back(std::move(picture));
}

}  // namespace

void RegisterPropTemplates(TemplateRegistry& registry) {
    registry.Register("Vase", [](engine::GameObject& root) {
        const SoundLibrary* sounds = Sounds(root.host());
        BuildBreakable(root, {"Vase", 3.5f, 1.2f, false}, engine::RigidbodyType2D::Dynamic,
                       sounds ? sounds->glassBreaks : engine::AudioClips{});
    });
    registry.Register("Box", [](engine::GameObject& root) {
        const SoundLibrary* sounds = Sounds(root.host());
        BuildBreakable(root, {"Box", 6.0f, 1.6f, false}, engine::RigidbodyType2D::Dynamic,
                       sounds ? sounds->woodBreaks : engine::AudioClips{});
    });
    // The gift gem breaks only when a shot tells it to; then the game pauses.
    registry.Register(kGiftGemTemplate, [](engine::GameObject& root) {
        const SoundLibrary* sounds = Sounds(root.host());
        root.SetTag(kGiftGemTag);
        // A kinematic body keeps the gem from falling or being knocked about by what hits it.
        BuildBreakable(root, {"Gift Gem", 0.0f, 1.0f, true}, engine::RigidbodyType2D::Kinematic,
                       sounds ? sounds->glassBreaks : engine::AudioClips{});
        // This replaces the order of -5 that BuildBreakable set, for the whole gem only; the
        // pieces keep theirs.
        if (auto* sprite = root.GetComponent<engine::SpriteRenderer>()) {
            sprite->sortingLayerName = "Foreground";
            sprite->sortingOrder = 30;
        }
        // Big enough to spot and to hit at phone size.
        root.transform().SetLocalScale({1.5f, 1.5f});
        root.AddComponent<Fly>();
    });
    registry.Register(kLightningBoltTemplate, BuildLightningBolt);
    // The bolt is looked up when the builder runs, not at registration. The registry is captured
    // by reference, so it must outlive this builder.
    registry.Register(kLightningFieldTemplate, [&registry](engine::GameObject& root) {
        BuildLightningField(root, registry.Find(kLightningBoltTemplate));
    });
    registry.Register(kEaterTemplate, BuildEater);
    registry.Register(kFireTemplate, BuildFire);
    registry.Register(kEmojiTemplate, BuildEmoji);
}

}  // namespace Brawlmere
