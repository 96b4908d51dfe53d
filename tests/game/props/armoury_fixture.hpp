/*
 * Sets up the world that weapon tests share and gives them short ways to act in it. Construction
 * creates the services and the floor, then registers the weapon templates with TestWeaponFrame
 * supplying their measurements. Tests then create fighters and props from the game's template
 * registry, step the host frame by frame and inspect what is held or flying.
 */
#pragma once
// Two fighters in an arena with every weapon registered from a small frame table of its own, so
// the weapons' rules are tested whatever their art looks like.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/content/weapon_table.hpp"
#include "game/props/item.hpp"
#include "game/props/projectile.hpp"
#include "game/props/weapon_templates.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

namespace test {

// A name without a spec gives an empty result. Melee weapons get no muzzle or projectile size, a
// thrown weapon is its own projectile and so has one size for both, and the remaining kinds get
// the full set. Fields not assigned keep their defaults.
inline std::optional<Brawlmere::WeaponFrame> TestWeaponFrame(std::string_view unlockName) {
    const Brawlmere::WeaponSpec* spec = Brawlmere::WeaponSpecOf(unlockName);
    if (!spec) return std::nullopt;
    using Brawlmere::WeaponKind;
    Brawlmere::WeaponFrame f;
    if (spec->kind == WeaponKind::Melee) {
        f.size = {0.9f, 0.12f};
        f.centre = {0.4f, 0.0f};
    } else if (spec->kind == WeaponKind::Thrown) {
        f.size = f.projectileSize = {0.3f, 0.08f};
        f.muzzle = {0.15f, 0.0f};
    } else {
        f.size = {0.5f, 0.15f};
        f.centre = {0.15f, 0.0f};
        f.muzzle = {0.4f, 0.03f};
        f.ejector = {0.1f, 0.06f};
        f.grip = {0.3f, -0.05f};
        f.projectileSize = {0.1f, 0.05f};
        f.containerSize = {0.06f, 0.03f};
        f.muzzleFlashScale = 1.0f;
    }
    return f;
}

// Members are built in order: the host before the services added to it, and physics before the
// floor that uses it.
struct Armoury : ::testing::Test {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());
    engine::BoxCollider2D& floor = MakeArenaFloor(host, physics);

    // Runs before the members of a derived fixture are initialized, so those may already create
    // objects from the registered templates.
    Armoury() {
        Brawlmere::RegisterWeaponTemplates(Brawlmere::TemplateRegistry::Game(), TestWeaponFrame);
    }

    Brawlmere::Character& Make(engine::Vec2 at) {
        engine::GameObject* o =
            Brawlmere::TemplateRegistry::Game().Instantiate(host, "Character", at, 0.0f);
        return *o->GetComponent<Brawlmere::Character>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
    // The result is dereferenced directly, so the name must be one the registry knows.
    engine::GameObject& Spawn(std::string_view name, engine::Vec2 at) {
        return *Brawlmere::TemplateRegistry::Game().Instantiate(host, name, at, 0.0f);
    }
    static Brawlmere::Limb* LimbNamed(Brawlmere::Character& c, std::string_view name) {
        // Passing true takes in inactive limbs too. The result is null when no limb has the name,
        // which callers need to check.
        for (Brawlmere::Limb* limb : c.gameObject().GetComponentsInChildren<Brawlmere::Limb>(true))
            if (limb->gameObject().name() == name) return limb;
        return nullptr;
    }
    // The weapon in the back hand, where a melee weapon is held.
    static Brawlmere::Item& HoldInBackHand(Brawlmere::Character& c, std::string_view weapon) {
        c.backArm->GiveItem(Brawlmere::TemplateRegistry::Game().Find(weapon));
        // Only a non-fatal check fits here, because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(c.backArm->item) << weapon;
        return *c.backArm->item;
    }
    // A melee weapon's striking collider.
    static engine::Collider2D* BladeOf(Brawlmere::Item& item) {
        // Picks the first collider tagged Melee, inactive ones included, and gives null for an
        // item that has none.
        for (auto* c : item.gameObject().GetComponentsInChildren<engine::Collider2D>(true))
            if (c->gameObject().CompareTag("Melee")) return c;
        return nullptr;
    }
    // A contact as physics delivers it: `own` of the receiver touched `other`.
    static engine::Collision2D Contact(engine::Collider2D& own, engine::Collider2D& other) {
        engine::Collision2D c;
        c.collider = &other;
        c.otherCollider = &own;
        c.gameObject = &other.gameObject();
        c.rigidbody = other.attachedRigidbody();
        c.otherRigidbody = own.attachedRigidbody();
        return c;
    }
    std::vector<Brawlmere::Projectile*> Live() const {
        std::vector<Brawlmere::Projectile*> out;
        // An object marked for destruction can still be found until the host gets to it, so such
        // projectiles are left out of the count.
        for (auto* p : host.FindObjectsOfType<Brawlmere::Projectile>(true))
            if (!p->gameObject().destroyRequested()) out.push_back(p);
        return out;
    }
};

}  // namespace test
