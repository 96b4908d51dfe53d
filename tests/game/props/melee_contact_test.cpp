#include <gtest/gtest.h>

#include <string>

#include "armoury_fixture.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/props/projectile_laser.hpp"
#include "game/trace/trace.hpp"
#include "support/temp_directory.hpp"
#include "support/trace_lines.hpp"

namespace {

using Brawlmere::Character;
using Brawlmere::Item;
using Brawlmere::Limb;
using Brawlmere::Projectile;
using Brawlmere::TemplateRegistry;

// Two fighters within a blade's reach; contacts come from the physics step, as in a fight.
struct MeleeContacts : test::Armoury {
    Character& left = Make({-0.8f, 0.0f});
    Character& right = Make({0.8f, 0.0f});

    static engine::Vec2 Centre(engine::Collider2D& c) { return c.transform().position(); }
    bool Sparks() const { return host.Find("Metal Sparks") != nullptr; }
};

// The blade meets the opponent's chest: the chest takes the weapon's damage once, however long
// the blade stays in it within the cooldown, and the trace names the weapon.
TEST_F(MeleeContacts, AKatanaInTheOpponentsChestHurtsItOnceAndTracesTheHit) {
    test::TempDirectory dir;
    auto opened = Brawlmere::Trace::Open(host, dir / "run.jsonl", nullptr);
    ASSERT_TRUE(opened);
    Brawlmere::Trace& trace = host.AddService(std::move(opened));
    Item& katana = HoldInBackHand(left, "Katana");
    Frames(1);
    right.Ragdoll();
    Limb* chest = LimbNamed(right, "Chest");
    ASSERT_TRUE(chest && chest->rigidbody);
    const float before = chest->health;
    engine::Collider2D* blade = BladeOf(katana);
    ASSERT_NE(blade, nullptr);
    chest->rigidbody->SetPosition(Centre(*blade));
    Frames(6);
    EXPECT_FLOAT_EQ(chest->health, before - katana.meleeDamage / 1.5f);
    ASSERT_TRUE(trace.Close());
    const auto hits = test::ReadTraceEvents(dir / "run.jsonl", "hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["character"], "left");
    EXPECT_EQ(hits[0]["item"], "Katana");
    EXPECT_EQ(hits[0]["target"], "Chest");
    EXPECT_FLOAT_EQ(hits[0]["damage"].get<float>(), katana.meleeDamage);
}

// Two blades cross: sparks fly at the contact and the other holder's rising hand is flung back
// down, many times faster.
TEST_F(MeleeContacts, TwoBladesThatMeetClash) {
    Item& katana = HoldInBackHand(left, "Katana");
    Item& guitar = HoldInBackHand(right, "Guitar");
    ASSERT_TRUE(katana.metalSparks);
    Frames(1);
    right.Ragdoll();
    Limb* hand = right.BackHand;
    ASSERT_TRUE(hand && hand->rigidbody);
    engine::Collider2D* ours = BladeOf(katana);
    engine::Collider2D* theirs = BladeOf(guitar);
    ASSERT_TRUE(ours && theirs);
    hand->rigidbody->SetPosition(hand->rigidbody->position() + Centre(*ours) - Centre(*theirs));
    hand->rigidbody->SetVelocity({0.0f, 30.0f});
    Frames(1);
    EXPECT_TRUE(Sparks());
    EXPECT_LT(hand->rigidbody->velocity().y, -10.0f) << "the rising hand is flung down";
}

// A laser bolt that meets the blade in the back hand is gone, with the sparks of any parry, and the
// holder is unhurt.
TEST_F(MeleeContacts, ABladeInTheBackHandParriesALaserBolt) {
    Item& blaster = HoldInBackHand(left, "Binkgun");
    Item& sword = HoldInBackHand(right, "Lightwaver");
    Frames(1);
    engine::Collider2D* blade = BladeOf(sword);
    ASSERT_NE(blade, nullptr);
    auto& bolt =
        *Spawn(Brawlmere::WeaponShotTemplate("Binkgun"), Centre(*blade) + engine::Vec2{0, 1})
             .GetComponent<Projectile>();
    ASSERT_TRUE(bolt.GetComponent<Brawlmere::ProjectileLaser>());
    bolt.item = &blaster;
    const engine::Handle<Projectile> alive(&bolt);
    bolt.rigidbody->SetVelocity({0.0f, -20.0f});
    for (int i = 0; i < 20 && alive; ++i) Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Sparks()) << "the parry strikes sparks";
    for (Limb* limb : right.gameObject().GetComponentsInChildren<Limb>(true))
        EXPECT_FLOAT_EQ(limb->health, 4.0f) << limb->gameObject().name();
}

// Let go of, the weapon is loose litter: its blade rides on the weapon's own body, not the hand's.
TEST_F(MeleeContacts, ADroppedBladeRidesOnItsOwnBody) {
    Item& katana = HoldInBackHand(left, "Katana");
    Frames(1);
    left.DropItems();
    Frames(1);
    ASSERT_TRUE(katana.rigidbody);
    engine::Collider2D* blade = BladeOf(katana);
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->attachedRigidbody(), katana.rigidbody.get());
    EXPECT_EQ(blade->gameObject().layer(), Brawlmere::kInactiveItemLayer);
}

}  // namespace
