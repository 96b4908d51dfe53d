/*
 * Turns weapon table rows into builders that assemble game objects from components.
 * RegisterWeaponTemplates pairs a row with its art frame and registers an item builder, preceded
 * by a shot builder for guns and thrown weapons and a container builder for guns that eject. The
 * item finds its shot and container again by template name, so both sides must form the names with
 * the same helpers. The builders read the row for behaviour and the frame for sizes and points,
 * and leave sounds unset on a host without audio.
 */
#include "game/props/weapon_templates.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/art/art_registry.hpp"
#include "game/characters/character_layers.hpp"
#include "game/content/content_names.hpp"
#include "game/content/weapon_table.hpp"
#include "game/props/hazard_links.hpp"
#include "game/props/item.hpp"
#include "game/props/melee_blade.hpp"
#include "game/props/melee_strike_sound.hpp"
#include "game/props/projectile.hpp"
#include "game/props/projectile_air.hpp"
#include "game/props/projectile_blast.hpp"
#include "game/props/projectile_breakable.hpp"
#include "game/props/projectile_explosive.hpp"
#include "game/props/projectile_fire.hpp"
#include "game/props/projectile_freezer.hpp"
#include "game/props/projectile_grenade.hpp"
#include "game/props/projectile_homing.hpp"
#include "game/props/projectile_laser.hpp"
#include "game/props/projectile_nail.hpp"
#include "game/props/projectile_sticking.hpp"
#include "game/props/projectile_suction.hpp"
#include "game/props/prop_templates.hpp"
#include "game/props/weapon_firing_sound.hpp"
#include "game/props/weapon_shards.hpp"
#include "game/sound/manager_audio.hpp"
#include "game/sound/sound_library.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

namespace {

constexpr const char* kMeleeTag = "Melee";
// Seconds on a grenade's fuse: fired ones go off sooner than thrown ones.
constexpr float kLaunchedFuse = 1.2f;
constexpr float kThrownFuse = 2.2f;
// Used both for the "Blast Area" trigger of an exploding shot and for a grenade's own radius, so a
// change here moves both.
constexpr float kBlastRadius = 0.9f;
constexpr float kIntakeRadius = 1.6f;

// True when at least one bit of `flag` is set, so a mask of several flags would pass on any one of
// them.
bool Has(const WeaponSpec& spec, uint32_t flag) {
    return (spec.flags & flag) != 0;
}

// On a screen 1080 pixels high this comes to about 17 pixels (1080 * 0.016).
constexpr float kShotMinScreenFraction = 0.016f;

// The frame's projectile size counts only when both sides are positive: 0.3 by 0 falls through. A
// thrown weapon then flies at the size of its item, and other kinds get a small fixed pellet.
engine::Vec2 ShotSize(const WeaponSpec& spec, const WeaponFrame& frame) {
    if (frame.projectileSize.x > 0.0f && frame.projectileSize.y > 0.0f) return frame.projectileSize;
    if (spec.kind == WeaponKind::Thrown) return frame.size;
    return {0.12f, 0.06f};
}

// The position is local to the parent, so points taken from a WeaponFrame can be passed as they
// are.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec2 at = {}) {
    engine::GameObject& o = parent.host().CreateObject(std::move(name), &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// The renderer is added even when the art has no picture under `key`. Its sprite then stays as
// constructed, which BuildShot recognises by the absent texture.
engine::SpriteRenderer& Picture(engine::GameObject& o, std::string_view key) {
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    const ArtRegistry& art = ArtRegistry::Game();
    if (art.Has(key))
        if (PictureRef picture = art.Get(key)) renderer.sprite = picture->sprite;
    return renderer;
}

// Null on a host without a ManagerAudio, so callers must test the result before they read clips
// from it.
const SoundLibrary* Sounds(const engine::Host& host) {
    return host.Locate<ManagerAudio>() ? &SoundLibrary::Get() : nullptr;
}

// Gives an empty set instead of null, because AddWeaponShards takes its clips by reference.
engine::AudioClips ShatterSounds(const engine::Host& host) {
    const SoundLibrary* sounds = Sounds(host);
    return sounds ? sounds->glassBreaks : engine::AudioClips{};
}

// Guns whose art draws a spent container eject it.
bool EjectsContainers(const WeaponSpec& spec, const WeaponFrame& frame) {
    // Registration and BuildItem both ask this with the same row and frame, so an item looks up a
    // container template only where one was registered.
    return spec.kind == WeaponKind::Gun && frame.containerSize.x > 0.0f &&
           frame.containerSize.y > 0.0f;
}

// The circle sits on a named child at the root's origin and, as a trigger, reports overlaps
// without pushing anything.
engine::Collider2D& Trigger(engine::GameObject& root, const char* name, float radius) {
    auto& circle = Child(root, name).AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetIsTrigger(true);
    return circle;
}

// The solid body of a shot, on the root (tagged "Projectile"), with a wounding edge where the
// shot can stick.
void ShotBody(engine::GameObject& root, const WeaponSpec& spec, engine::Vec2 size) {
    // Matters only to the shapes that break out of the switch. Blade and Slime make their edge
    // whatever this says, while Spear and Puff return without one.
    const bool sticks = Has(spec, kSticks);
    switch (spec.projectile) {
        case ShotShape::Blade: {
            // The back half is the handle; the front half the edge that sticks.
            auto& handle = root.AddComponent<engine::BoxCollider2D>();
            // For a size of 0.4 by 0.1 the handle is 0.2 long and centred at -0.1, so it covers
            // -0.2 to 0. The edge, centred at 0.1, covers 0 to 0.2, and the two meet at the origin
            // without overlapping.
            handle.SetSize({size.x * 0.5f, size.y});
            handle.SetOffset({-size.x * 0.25f, 0.0f});
            engine::GameObject& edge = Child(root, "Edge", {size.x * 0.25f, 0.0f});
            edge.SetTag(Projectile::kDamagerTag);
            edge.AddComponent<engine::BoxCollider2D>().SetSize({size.x * 0.5f, size.y});
            return;
        }
        case ShotShape::Spear: {
            // A nail passes through what it pins: its body is a trigger.
            auto& shaft = root.AddComponent<engine::CapsuleCollider2D>();
            shaft.SetDirection(engine::CapsuleDirection2D::Horizontal);
            shaft.SetSize(size);
            shaft.SetIsTrigger(true);
            return;
        }
        case ShotShape::Puff: {
            auto& area = root.AddComponent<engine::CircleCollider2D>();
            // Reaches 0.2 past half the longer side: a puff of 0.12 by 0.06 gets a radius of 0.26.
            area.SetRadius(std::max(size.x, size.y) * 0.5f + 0.2f);
            area.SetIsTrigger(true);
            return;
        }
        case ShotShape::Slime: {
            // The whole of a gob wounds: its one solid collider is its edge, so one touch is one
            // hit. The main collider only marks its area.
            const float radius = std::max(size.x, size.y) * 0.5f;
            auto& area = root.AddComponent<engine::CircleCollider2D>();
            area.SetRadius(radius);
            area.SetIsTrigger(true);
            engine::GameObject& edge = Child(root, "Edge");
            edge.SetTag(Projectile::kDamagerTag);
            edge.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
            return;
        }
        case ShotShape::Bullet:
        case ShotShape::Bolt:
        case ShotShape::Rocket:
        case ShotShape::Shard: {
            auto& capsule = root.AddComponent<engine::CapsuleCollider2D>();
            capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
            // The capsule lies along x, so the longer side must go there: 0.06 by 0.12 becomes
            // 0.12 by 0.06.
            capsule.SetSize({std::max(size.x, size.y), std::min(size.x, size.y)});
            break;
        }
        // Shapes without a case of their own, Flame among them, get a circle as wide as their
        // longer side.
        default: {
            root.AddComponent<engine::CircleCollider2D>().SetRadius(std::max(size.x, size.y) *
                                                                    0.5f);
            break;
        }
    }
    // The edge circle spans the whole length of the shot. Around a capsule of 0.12 by 0.06 its
    // radius is 0.06, so it stands 0.03 proud above and below.
    if (sticks) {
        engine::GameObject& edge = Child(root, "Edge");
        edge.SetTag(Projectile::kDamagerTag);
        edge.AddComponent<engine::CircleCollider2D>().SetRadius(std::max(size.x, size.y) * 0.5f);
    }
}

// The order of the steps matters: the flame comes before whatever else adds children, the picture
// before the shards cut from it, and the shards before the CarriesDisassembler test that decides
// on ProjectileBreakable.
void BuildShot(engine::GameObject& root, const WeaponRow& row, const WeaponFrame& frame) {
    const WeaponSpec& spec = row.spec;
    root.SetTag(Projectile::kProjectileTag);
    const engine::Vec2 size = ShotSize(spec, frame);
    // The flame effect a burning shot leaves on a limb is its first child.
    if (Has(spec, kBurns))
        if (engine::GameObject* flame = TemplateRegistry::Game().Instantiate(
                root.host(), kFlameTemplate, &root.transform()))
            flame->SetActive(false);

    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(Has(spec, kLobbed) ? 1.0f : 0.0f);
    // Set after the line above so that it wins even for a lobbed flame; the negative scale makes
    // it drift upwards.
    if (spec.projectile == ShotShape::Flame) body.SetGravityScale(-0.15f);
    // Continuous detection sweeps the path between physics steps; without it a fast shot could
    // skip over a thin target.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);

    // A thrown weapon flies as the picture of its item, while a gun's shot has a picture of its
    // own.
    const std::string picture = spec.kind == WeaponKind::Thrown
                                    ? ContentNames::WeaponPicture(row.unlockName)
                                    : WeaponProjectilePicture(row.unlockName);
    auto& sprite = Picture(root, picture);
    sprite.sortingLayerName = "Foreground";
    // The tint stands in for missing art only; a shot with a picture keeps the picture's own
    // colours.
    if (!sprite.sprite.texture) sprite.color = spec.tint;
    // A bullet or pellet is a few pixels across when the view takes in the whole arena: drawn at
    // least this share of the screen's height, whatever the zoom and the screen.
    sprite.minScreenFraction = kShotMinScreenFraction;

    ShotBody(root, spec, size);
    if (Has(spec, kShatters))
        AddWeaponShards(root, sprite, size, {}, row.unlockName, ShatterSounds(root.host()));
    if (Has(spec, kExplodes)) Trigger(root, "Blast Area", kBlastRadius);
    // Reaches a little past the shot: a longer side of 0.4 gives 0.24 + 0.05 = 0.29, against a
    // half length of 0.2.
    if (Has(spec, kBurns)) Trigger(root, "Heat", std::max(size.x, size.y) * 0.6f + 0.05f);
    if (Has(spec, kSucks)) Trigger(root, "Intake", kIntakeRadius);

    auto& p = root.AddComponent<Projectile>();
    p.damage = spec.damage;
    const SoundLibrary* sounds = Sounds(root.host());
    if (sounds) p.ricochetSounds = sounds->ricochets;
    // Makes a new value at each call, so a grenade and an explosive on the same shot don't share
    // one. It captures locals by reference and must not outlive this function.
    const auto blast = [&] {
        ProjectileBlast b{TemplateRegistry::Game().Find(kExplosionTemplate), {}};
        if (sounds) b.sounds = sounds->explosions;
        return b;
    };
    // Kinds with rules of their own, called by the projectile in this order.
    if (Has(spec, kNails)) root.AddComponent<ProjectileNail>().nailTimer = 1.0f;
    if (Has(spec, kBlows)) root.AddComponent<ProjectileAir>().force = 30.0f;
    if (Has(spec, kLaser)) root.AddComponent<ProjectileLaser>();
    if (Has(spec, kFuse)) {
        auto& grenade = root.AddComponent<ProjectileGrenade>();
        grenade.timer = spec.kind == WeaponKind::Thrown ? kThrownFuse : kLaunchedFuse;
        grenade.radius = kBlastRadius;
        grenade.blast = blast();
    }
    if (Has(spec, kSticks)) {
        auto& sticking = root.AddComponent<ProjectileSticking>();
        if (sounds) sticking.impactSounds = sounds->bulletImpacts;
    }
    // A shot with pieces of its own breaks into them.
    if (CarriesDisassembler(root)) root.AddComponent<ProjectileBreakable>();
    if (Has(spec, kExplodes)) root.AddComponent<ProjectileExplosive>().blast = blast();
    // The pull grows with the launch speed: a speed of 10 gives a force of 500.
    if (Has(spec, kHoming)) root.AddComponent<ProjectileHoming>().force = spec.speed * 50.0f;
    if (Has(spec, kSucks)) root.AddComponent<ProjectileSuction>().force = 60.0f;
    if (Has(spec, kBurns)) root.AddComponent<ProjectileFire>();
    if (Has(spec, kFreezes)) root.AddComponent<ProjectileFreezer>();
}

// Registered only where EjectsContainers holds, so the box has two positive sides.
void BuildContainer(engine::GameObject& root, const WeaponRow& row, const WeaponFrame& frame) {
    Picture(root, WeaponContainerPicture(row.unlockName)).sortingLayerName = "Default";
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    root.AddComponent<engine::BoxCollider2D>().SetSize(frame.containerSize);
}

// Sets what all kinds share, then lets the switch fill in the fields of one kind. The kinds that
// break out of it go on to the muzzle flash and the root's box.
void BuildItem(engine::GameObject& root, const WeaponRow& row, const WeaponFrame& frame) {
    const WeaponSpec& spec = row.spec;
    root.SetTag(kItemTag);
    // The row has flags of its own beside spec.flags: the three bits tested below belong to these,
    // those given to Has belong to the spec.
    const uint8_t flags = row.flags;
    auto& sprite = Picture(root, ContentNames::WeaponPicture(row.unlockName));

    // Empty children mark the frame's points in the item's space, so they move and turn with it.
    Child(root, "Muzzle", frame.muzzle);
    Child(root, "Ejector", frame.ejector);
    Child(root, "Grip", frame.grip);

    auto& item = root.AddComponent<Item>();
    item.unlockName = std::string(row.unlockName);
    item.spriteRenderer = &sprite;
    item.isMelee = (flags & kMelee) != 0;
    item.isTwoHanded = (flags & kTwoHanded) != 0;
    item.isAutomatic = (flags & kAutomatic) != 0;
    item.firerate = spec.fireRate;
    item.ammo = spec.ammo;
    item.recoilForce = spec.recoil;
    item.spreadAngle = spec.spread;
    item.projectileVelocity = spec.speed;
    item.projectilesPerShot = spec.shotsPerAction;
    if (const SoundLibrary* s = Sounds(root.host())) item.actionSound = WeaponFiringSound(row, *s);
    item.randomColor = Has(spec, kRandomColor);
    item.isFireball = Has(spec, kFireball);

    auto& registry = TemplateRegistry::Game();
    switch (spec.kind) {
        case WeaponKind::Melee: {
            item.meleeDamage = spec.damage;
            item.metalSparks = registry.Find("Metal Sparks");
            engine::GameObject& blade = Child(root, "Blade", frame.centre);
            blade.SetTag(kMeleeTag);
            // The child already stands at the frame's centre, so this box needs no offset, unlike
            // the one on the root below.
            blade.AddComponent<engine::BoxCollider2D>().SetSize(frame.size);
            blade.AddComponent<MeleeBlade>();
            if (const SoundLibrary* s = Sounds(root.host()))
                if (auto strike = WeaponStrikeSound(spec, *s); !strike.empty())
                    blade.AddComponent<MeleeStrikeSound>().clips = std::move(strike);
            // Leaves before the root's box is added, which would lie exactly over the blade's.
            return;
        }
        case WeaponKind::Thrown:
            item.isThrowable = true;
            item.isOneThrowThrowable = Has(spec, kOneThrow);
            item.projectilePrefab = registry.Find(WeaponShotTemplate(row.unlockName));
            // Both bounds are 0 for a spear, so it gets no spin; other thrown weapons get the
            // range 750 to 3500.
            item.throwableMinAngularVelocity = spec.projectile == ShotShape::Spear ? 0.0f : 750.0f;
            item.throwableMaxAngularVelocity = spec.projectile == ShotShape::Spear ? 0.0f : 3500.0f;
            break;
        case WeaponKind::Gun:
            item.isWeapon = true;
            item.projectilePrefab = registry.Find(WeaponShotTemplate(row.unlockName));
            if (EjectsContainers(spec, frame)) {
                item.containerPrefab = registry.Find(WeaponContainerTemplate(row.unlockName));
                item.containerVelocity = 2.5f;
                item.containerAngularVelocity = 720.0f;
            }
            break;
        // This kind and Critter use one fixed template each, which is why the registration loop
        // makes no shot for them.
        case WeaponKind::Lightning:
            item.isWeapon = true;
            item.tesler = true;
            item.projectilePrefab = registry.Find(kLightningFieldTemplate);
            break;
        case WeaponKind::Critter:
            item.isWeapon = true;
            item.eater = true;
            item.projectilePrefab = registry.Find(kEaterTemplate);
            break;
    }
    if (item.isWeapon && frame.muzzleFlashScale > 0.0f) {
        engine::GameObject& flash = Child(root, "Muzzle Flash", frame.muzzle);
        flash.transform().SetLocalScale({frame.muzzleFlashScale, frame.muzzleFlashScale});
        item.muzzleFlash = &Picture(flash, kMuzzleFlashPicture);
    }
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.SetSize(frame.size);
    box.SetOffset(frame.centre);
    // A held glass weapon breaks when a shot meets it (its holder lets go of it first).
    if (Has(spec, kShatters))
        AddWeaponShards(root, sprite, frame.size, frame.centre, row.unlockName,
                        ShatterSounds(root.host()));
}

}  // namespace

void RegisterWeaponTemplates(TemplateRegistry& registry, WeaponFrameSource frames) {
    RegisterWeaponEffectTemplates(registry);
    // The first row gets no templates. The table must hold at least that row, since subspan(1) on
    // an empty span is undefined.
    for (const WeaponRow& row : WeaponTable().subspan(1)) {
        const WeaponSpec& spec = row.spec;
        const std::optional<WeaponFrame> found = frames ? frames(row.unlockName) : std::nullopt;
        WeaponFrame frame = found.value_or(WeaponFrame{});
        if (!found) frame.size = {0.4f, 0.15f};
        // The builders copy `frame`, which is local to this pass of the loop, but keep a reference
        // to `row`, so the table must outlive the registry's builders.
        if (spec.kind == WeaponKind::Gun || spec.kind == WeaponKind::Thrown)
            registry.Register(
                WeaponShotTemplate(row.unlockName),
                [&row, frame](engine::GameObject& root) { BuildShot(root, row, frame); });
        if (EjectsContainers(spec, frame))
            registry.Register(
                WeaponContainerTemplate(row.unlockName),
                [&row, frame](engine::GameObject& root) { BuildContainer(root, row, frame); });
        registry.Register(ContentNames::WeaponTemplate(row.unlockName),
                          [&row, frame](engine::GameObject& root) { BuildItem(root, row, frame); });
    }
}

}  // namespace Brawlmere
