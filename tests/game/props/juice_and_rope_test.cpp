/*
 * Runs juice droplets, their stains and joint ropes in a live host with physics and animation.
 * Droplets are burst over the arena floor, alone and from a damaged limb, and the stains are read
 * back; a joint is then pulled apart to see its rope span the gap. The juice and rope templates
 * are built here so that their numbers are known, while fighters come from the game's registry.
 * The fixture lays the floor, steps frames and restores the shared juice setting; the player's
 * colour is restored by the test that changes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/character_layers.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/rope.hpp"
#include "game/content/manager_data.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/props/juice.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::Limb;

constexpr engine::Color kJuiceColor{0.9f, 0.1f, 0.3f, 1.0f};

// Ten droplets dropped onto the arena floor, whose top is at y = 0.
Brawlmere::TemplateRef JuiceTemplate() {
    // The lambda below captures this pointer by value, so the juice template keeps the stain
    // template alive after the function returns. Stains() finds the results by the name given
    // here.
    auto stain = std::make_shared<const Brawlmere::ObjectTemplate>(
        "Stain", [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });
    return std::make_shared<const Brawlmere::ObjectTemplate>(
        "Juice", [stain](engine::GameObject& root) {
            auto& drops = root.AddComponent<engine::ParticleSystem>();
            drops.rateOverTime = 0.0f;
            drops.looping = false;
            drops.startLifetime = 5.0f;
            drops.startSpeed = 1.0f;
            drops.gravityModifier = 1.0f;
            drops.simulationSpace = engine::ParticleSimulationSpace::World;
            drops.shape.type = engine::ParticleShapeType::Cone;
            drops.shape.angle = 30.0f;
            // With no rate over time and no looping, this burst is the sole source of droplets,
            // which lets a test expect exactly ten stains.
            drops.bursts = {{0.0f, 10, 10, 1, 0.0f, 1.0f}};
            drops.collision.enabled = true;
            drops.collision.response = engine::ParticleCollisionResponse::Kill;
            // The field is a mask with one bit per layer, hence the shift; with only the arena's
            // bit set, droplets pass through fighters.
            drops.collision.collidesWith = 1u << Brawlmere::kArenaLayer;
            auto& juice = root.AddComponent<Brawlmere::Juice>();
            juice.bloodStainPrefab = stain;
            juice.color = kJuiceColor;
        });
}

Brawlmere::TemplateRef RopeTemplate() {
    return std::make_shared<const Brawlmere::ObjectTemplate>("Rope", [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
        // The end piece is named and parented before Rope is added, so the component finds its
        // child already in place.
        auto& end = root.host().CreateObject(Brawlmere::Rope::kRopeEndName);
        end.transform().SetParent(&root.transform(), false);
        root.AddComponent<Brawlmere::Rope>();
    });
}

struct Effects : ::testing::Test {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());
    // juice() reads the setting and juice(value) writes it; the value is taken here, before a test
    // can change it.
    const bool savedJuice = Brawlmere::ManagerData::Of(host).juice();

    Effects() {
        auto& surface = test::MakeArenaFloor(host, physics);
        // The batch stays open until the constructor ends, so the boundaries have their surface
        // and are already switched off when it closes.
        engine::Host::ActivationBatch batch(host);
        auto& bounds = host.CreateObject("Screen Boundaries");
        auto& boundaries = bounds.AddComponent<Brawlmere::ScreenBoundaries>();
        boundaries.surfaceCollider = &surface;
        boundaries.SetEnabled(false);  // only the floor's place is wanted here
    }
    ~Effects() override { Brawlmere::ManagerData::Of(host).juice(savedJuice); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
    Character& Fighter(engine::Vec2 at) {
        engine::GameObject* o =
            Brawlmere::TemplateRegistry::Game().Instantiate(host, "Character", at, 0.0f);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<Character>();
    }
    static Limb* LimbNamed(Character& c, std::string_view name) {
        for (Limb* limb : c.gameObject().GetComponentsInChildren<Limb>(true))
            if (limb->gameObject().name() == name) return limb;
        return nullptr;
    }
    // Searches the whole host by object name, so stains from earlier sprays in the same test are
    // counted too.
    std::vector<engine::SpriteRenderer*> Stains() {
        std::vector<engine::SpriteRenderer*> out;
        for (auto* s : host.FindObjectsOfType<engine::SpriteRenderer>())
            if (s->gameObject().name() == "Stain") out.push_back(s);
        return out;
    }
};

TEST_F(Effects, DropletsLeaveTintedStainsOnTheFloorWhereTheyLand) {
    JuiceTemplate()->Instantiate(host, {3.0f, 2.0f}, 0.0f);
    // Two seconds, well inside the droplets' five-second lifetime, so none expires in the air
    // before landing.
    Frames(120);
    const auto stains = Stains();
    ASSERT_EQ(stains.size(), 10u);
    for (auto* s : stains) {
        EXPECT_EQ(s->color, kJuiceColor);
        // At the floor collider's height, near where the droplets fell.
        EXPECT_NEAR(s->transform().position().y, -0.5f, 0.1001f);
        EXPECT_NEAR(s->transform().position().x, 3.0f, 1.5f);
        // The tolerance is a hair over 0.05, so a scale exactly 0.05 off still passes after float
        // rounding.
        EXPECT_NEAR(s->transform().localScale().x, 1.0f, 0.0501f);
        EXPECT_LE(s->transform().localScale().y, 1.0f);
    }
}

TEST_F(Effects, AHitLimbSpillsJuiceOnlyWithTheJuiceSettingOn) {
    const auto juice = JuiceTemplate();
    // Off comes first, while the scene has no stains. That round must add none, so all stains
    // found in the second round belong to the second fighter and can be compared with its gem.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "juice on" : "juice off");
        Brawlmere::ManagerData::Of(host).juice(on);
        Character& c = Fighter({on ? 5.0f : -5.0f, 0.0f});
        Frames(2);
        Limb* thigh = LimbNamed(c, "Back Thigh");
        ASSERT_NE(thigh, nullptr);
        thigh->juice = juice;
        const size_t before = Stains().size();
        thigh->Damage({1.0f});
        Frames(180);
        auto* spray = thigh->gameObject().GetComponentInChildren<Brawlmere::Juice>(true);
        EXPECT_EQ(spray != nullptr, on);
        EXPECT_EQ(Stains().size() > before, on);
        // Without a spray there is no colour to read, so the round with the setting off ends here.
        if (!spray) continue;
        // The droplets take the fighter's gem colour.
        auto* gem = c.gem->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(spray->color, gem->color);
        for (auto* s : Stains()) EXPECT_EQ(s->color, gem->color);
    }
}

TEST_F(Effects, RopeSpansABrokenJointInTheFightersColour) {
    Character& c = Fighter({0.0f, 0.0f});
    // Set before the first frame runs; two frames later there is one rope for each joint.
    c.ropePrefab = RopeTemplate();
    Frames(2);
    const auto ropes = c.gameObject().GetComponentsInChildren<Brawlmere::Rope>(true);
    ASSERT_EQ(ropes.size(), c.joints.size());
    for (auto* rope : ropes) {
        ASSERT_TRUE(rope->joint);
        EXPECT_EQ(rope->ropeEndParent.get(), &rope->joint->connectedBody()->gameObject());
        EXPECT_FALSE(rope->sr->enabled()) << "a whole joint shows no rope";
        EXPECT_EQ(rope->sr->color,
                  c.gem->gameObject().GetComponent<engine::SpriteRenderer>()->color);
    }

    // Pull the forearm off its elbow.
    Limb* forearm = LimbNamed(c, "Back Forearm");
    ASSERT_NE(forearm, nullptr);
    Brawlmere::Rope* shown = nullptr;
    // A rope hangs under the limb on its own side of the joint, so the forearm's rope is the one
    // whose parent is the forearm.
    for (auto* rope : ropes)
        if (rope->transform().parent() == &forearm->transform()) shown = rope;
    ASSERT_NE(shown, nullptr);
    shown->joint->SetEnabled(false);
    forearm->transform().SetParent(&c.transform(), true);  // as a break leaves it
    auto* body = forearm->GetComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity does not move the forearm from where the next line puts it.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The shift has a squared length of 1.44 + 0.49 = 1.93, which opens a gap well above the 0.5
    // asserted below.
    forearm->transform().SetPosition(forearm->transform().position() + engine::Vec2{1.2f, -0.7f});
    Frames(1);
    ASSERT_TRUE(shown->sr->enabled()) << "the parted joint shows its rope";
    const engine::Vec2 start = shown->transform().position();
    const engine::Vec2 gap = shown->ropeEnd->position() - start;
    ASSERT_GT(gap.SqrLength(), 0.5f);
    // The local scale is multiplied by the parent's world scale, because a scaled limb would
    // otherwise make the rope too long or too short.
    const float parentScale = shown->transform().parent()->lossyScale().y;
    EXPECT_NEAR(shown->transform().localScale().y * parentScale, gap.Length(), 1e-3f);
    // The rope's up axis points from its start to its far end.
    const engine::Vec2 up = shown->transform().up();
    EXPECT_NEAR(up.x * gap.y - up.y * gap.x, 0.0f, 1e-3f * gap.Length());
    // The cross product above is also zero for a rope pointing exactly the wrong way; the sign of
    // the dot product rules that out.
    EXPECT_GT(up.x * gap.x + up.y * gap.y, 0.0f);

    // The rope lives with the piece its far end hangs on.
    ASSERT_NE(shown->ropeEndParent.get(), &forearm->gameObject());
    // Only the piece at the far end is switched off. The forearm that holds the rope stays active,
    // so the rope has to clear its own active flag.
    shown->ropeEndParent->SetActive(false);
    Frames(1);
    EXPECT_FALSE(shown->gameObject().activeSelf());
}

TEST_F(Effects, ThePlayersRopeTakesThePlayersColour) {
    const engine::Color saved = Brawlmere::ManagerData::Of(host).color();
    // Written before the fighter is made, and isPlayer before its first frame, so both are in
    // place when the ropes take their colour.
    Brawlmere::ManagerData::Of(host).color({0.1f, 0.7f, 0.2f, 1.0f});
    Character& c = Fighter({0.0f, 0.0f});
    c.isPlayer = true;
    c.ropePrefab = RopeTemplate();
    Frames(2);
    for (auto* rope : c.gameObject().GetComponentsInChildren<Brawlmere::Rope>(true))
        EXPECT_EQ(rope->sr->color, (engine::Color{0.1f, 0.7f, 0.2f, 1.0f}));
    Brawlmere::ManagerData::Of(host).color(saved);
}

}  // namespace
