/*
 * Runs an engine host frame by frame to check how long a juice stain keeps its colour, when it
 * fades, and that it stays while the saved garbage collection setting is off. Stains are made from
 * the template registry and tinted afterwards. The setting lives in the host's save record, so
 * both timed tests set it before making their stain. The last test steps no frames; it checks how
 * the registered templates refer to one another.
 */
#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/characters/rope.hpp"
#include "game/props/juice.hpp"
#include "game/props/stain.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "game/templates/template_registry.hpp"

namespace {

using Brawlmere::TemplateRegistry;

// The setting is read before a test changes it and put back at the end. `saved` has to stay below
// `host`, because members are initialised in declaration order.
struct Stains : ::testing::Test {
    engine::Host host;
    const bool saved = Brawlmere::SaveRecord::Of(host).garbageCollection;
    ~Stains() override { Brawlmere::SaveRecord::Of(host).garbageCollection = saved; }

    engine::SpriteRenderer& Spill(engine::Color tint) {
        engine::GameObject* stain = TemplateRegistry::Game().Instantiate(host, "Juice Stain");
        EXPECT_NE(stain, nullptr);
        auto* sprite = stain->GetComponent<engine::SpriteRenderer>();
        sprite->color = tint;  // as the juice tints it after making it
        return *sprite;
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 3.5 s gives 210 frames and 1.2 s gives 72.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) host.Frame(1.0 / 60.0);
    }
};

TEST_F(Stains, AStainHoldsItsTintThenFadesAndGoes) {
    Brawlmere::SaveRecord::Of(host).garbageCollection = true;
    const engine::Color tint{0.2f, 0.8f, 0.3f, 1.0f};
    engine::SpriteRenderer& sprite = Spill(tint);
    EXPECT_TRUE(sprite.sprite.valid()) << "a painted puddle";
    // The handle turns false when the object is destroyed, while the sprite reference would
    // dangle, so after the last wait only the handle is read.
    const engine::Handle<engine::GameObject> stain(&sprite.gameObject());
    Seconds(3.5);
    EXPECT_EQ(sprite.color, tint);
    Seconds(1.5);  // half way through the fade
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(sprite.color.g, tint.g);
    Seconds(1.2);
    EXPECT_FALSE(stain) << "gone once faded";
}

TEST_F(Stains, WithGarbageKeptAStainStays) {
    Brawlmere::SaveRecord::Of(host).garbageCollection = false;
    engine::SpriteRenderer& sprite = Spill({1.0f, 0.0f, 0.0f, 1.0f});
    const engine::Handle<engine::GameObject> stain(&sprite.gameObject());
    Seconds(10.0);
    // Fatal on purpose: the next line reads through a reference that is valid only while the stain
    // lives.
    ASSERT_TRUE(stain);
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
}

// The fighter's effects are registered templates, and the fighter is built with them.
TEST_F(Stains, TheFighterCarriesTheRegisteredRopeAndJuice) {
    const TemplateRegistry& registry = TemplateRegistry::Game();
    for (const char* name : {"Rope", "Juice", "Juice Stain"})
        EXPECT_TRUE(registry.Has(name)) << name;
    engine::GameObject* rope = registry.Instantiate(host, "Rope");
    ASSERT_NE(rope, nullptr);
    EXPECT_NE(rope->GetComponent<Brawlmere::Rope>(), nullptr);
    EXPECT_TRUE(rope->GetComponent<engine::SpriteRenderer>()->sprite.valid());
    EXPECT_NE(rope->transform().Find(Brawlmere::Rope::kRopeEndName), nullptr);
    engine::GameObject* juice = registry.Instantiate(host, "Juice");
    ASSERT_NE(juice, nullptr);
    ASSERT_NE(juice->GetComponent<Brawlmere::Juice>(), nullptr);
    // Compares addresses, so the prefab must be the registered template itself and not an equal
    // copy.
    EXPECT_EQ(juice->GetComponent<Brawlmere::Juice>()->bloodStainPrefab,
              registry.Find("Juice Stain"));

    engine::GameObject* fighter = registry.Instantiate(host, "Character");
    ASSERT_NE(fighter, nullptr);
    auto* c = fighter->GetComponent<Brawlmere::Character>();
    EXPECT_EQ(c->ropePrefab, registry.Find("Rope"));
    for (Brawlmere::Limb* limb : c->activeLimbs) EXPECT_EQ(limb->juice, registry.Find("Juice"));
}

}  // namespace
