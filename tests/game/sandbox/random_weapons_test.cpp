/*
 * Draws weapon pairs from small hand-made catalogues and checks which entries may end up in which
 * arm. Entries are built in memory, and a generator with a fixed seed makes each run repeat the
 * same draws. The back arm has to get an unlocked ranged weapon when there is one, the front arm
 * may get the entry without a template, and with no eligible weapon both results are null.
 */
#include "game/sandbox/random_weapons.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/templates/template_registry.hpp"

namespace {

using Brawlmere::DrawRandomWeapons;
using Record = Brawlmere::RandomWeapons::Record;

// A catalogue entry; `armed` gives it a template (any will do: only its presence counts).
Record Entry(std::string name, bool armed, bool unlocked = true, bool melee = false) {
    auto item = std::make_shared<Brawlmere::ItemStruct>();
    item->unlockName = std::move(name);
    item->isUnlocked = unlocked;
    item->isMelee = melee;
    // An unarmed entry keeps an empty prefab, which is how the tests recognise the bare hand.
    if (armed) item->prefab = Brawlmere::TemplateRegistry::Game().Find("Brain");
    return item;
}

struct Catalogue {
    const char* what;
    std::vector<Record> items;
};

TEST(RandomWeapons, TheBackArmNeverGetsNothing) {
    const Catalogue cases[] = {
        {"nothing first", {Entry("Nothing", false), Entry("Pistol", true), Entry("Rifle", true)}},
        {"nothing not first", {Entry("Pistol", true), Entry("Nothing", false), Entry("Bow", true)}},
        {"one weapon", {Entry("Nothing", false), Entry("Pistol", true)}},
        {"locked and melee around",
         {Entry("Sword", true, true, true), Entry("Nothing", false), Entry("Rifle", true, false),
          Entry("Pistol", true)}},
    };
    for (const Catalogue& c : cases) {
        // Seeding anew for each catalogue keeps its draws independent of the cases before it.
        engine::Random random(7);
        bool frontEmptySeen = false;
        // One draw could pass by luck; many give a wrong back arm a chance to show and an empty
        // front arm a chance to turn up.
        for (int draw = 0; draw < 200; ++draw) {
            const auto [back, front] = DrawRandomWeapons(c.items, random);
            // Asserted rather than expected, because the next lines dereference the pointer.
            ASSERT_TRUE(back) << c.what;
            EXPECT_TRUE(back->prefab) << c.what << ": " << back->unlockName;
            EXPECT_TRUE(back->isUnlocked && !back->isMelee) << c.what;
            ASSERT_TRUE(front) << c.what;
            EXPECT_TRUE(front->isUnlocked && !front->isMelee) << c.what;
            frontEmptySeen = frontEmptySeen || !front->prefab;
        }
        EXPECT_TRUE(frontEmptySeen) << c.what << ": the front arm may stay empty";
    }
}

TEST(RandomWeapons, WithoutAnUnlockedWeaponNothingIsDrawn) {
    engine::Random random(7);
    // The rifle has a template but is locked, so it does not count; the unlocked "Nothing" must
    // not be handed out in its place.
    const std::vector<Record> items{Entry("Nothing", false), Entry("Rifle", true, false)};
    const auto [back, front] = DrawRandomWeapons(items, random);
    EXPECT_FALSE(back);
    EXPECT_FALSE(front);
}

}  // namespace
