/*
 * Tests the rules for holding and using weapons: when ammunition counts, how damage is split, what
 * makes a hand let go, and what becomes of spent casings. Two fighters from the armoury fixture
 * receive weapon templates, an item is fired directly or by aiming its arm, and the links between
 * arm, item and projectiles are read back. Frames are run between steps because part of the work,
 * such as letting go of an empty gun, shows only after the host has advanced.
 */
#include <gtest/gtest.h>

#include "armoury_fixture.hpp"
#include "game/characters/armoury_layers.hpp"
#include "game/content/content_tables.hpp"
#include "game/content/weapon_table.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/props/janitor.hpp"
#include "game/props/spent_containers.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"

namespace {

using Brawlmere::Arm;
using Brawlmere::Character;
using Brawlmere::Item;
using Brawlmere::Projectile;
using Brawlmere::TemplateRegistry;

struct Items : test::Armoury {
    Character& left = Make({-2.0f, 0.0f});
    Character& right = Make({2.0f, 0.0f});

    // Leaves the choice of hand to the character and then looks for the item, back hand first. If
    // the back hand holds anything, that is what is returned, so it should be empty or about to be
    // replaced when this is called.
    Item& Give(Character& c, std::string_view weapon) {
        c.GiveItem(TemplateRegistry::Game().Find(weapon));
        Arm* arm = c.backArm->item ? c.backArm : c.frontArm;
        EXPECT_TRUE(arm->item) << weapon;
        return *arm->item;
    }
};

struct AmmoCase {
    bool rule;
    int mode;
    bool dummy;
    int ammoAfterShot;
    bool heldAfterShot;
};

struct Ammunition : Items, ::testing::WithParamInterface<AmmoCase> {};

// One shot left: in a normal fight with the rule on the weapon fires its last round and is let
// go of; otherwise (rule off, melee-only or weapons-only, the customization dummy) nothing counts.
TEST_P(Ammunition, CountsOnlyInANormalFightWithTheRuleOn) {
    const AmmoCase k = GetParam();
    auto& managers = host.CreateObject("Managers");
    auto& gameplay = managers.AddComponent<Brawlmere::ManagerGameplay>();
    // The manager gets a frame before its mode is set, so nothing it does on starting can replace
    // the mode under test.
    Frames(1);
    gameplay.gameMode = k.mode;
    left.isCustomizeable = k.dummy;
    Item& gun = Give(left, "Pulalker");
    Frames(1);
    gun.isUsingAmmoFeature = k.rule;
    // With a single round left, one shot shows both effects: the counter goes from 1 to 0 and the
    // gun leaves the hand. Where the rule does not apply, the counter stays at 1.
    gun.ammo = 1;
    gun.Action();
    EXPECT_EQ(gun.ammo, k.ammoAfterShot);
    EXPECT_EQ(Live().size(), 1u) << "the shot happens either way";
    Frames(2);
    EXPECT_EQ(static_cast<bool>(left.backArm->item), k.heldAfterShot);
    // Letting go has to clear both ends of the link, the arm's item and the item's character.
    EXPECT_EQ(static_cast<bool>(gun.character), k.heldAfterShot);
    if (!k.heldAfterShot) {
        EXPECT_EQ(gun.gameObject().layer(), Brawlmere::kInactiveItemLayer);
        EXPECT_NE(gun.GetComponent<Brawlmere::Janitor>(), nullptr);
    }
}

// The first row meets all the conditions. Each of the others changes just one of them: the rule,
// the mode (twice) or the dummy flag, so a failure points at the condition that was missed.
INSTANTIATE_TEST_SUITE_P(Rules, Ammunition,
                         ::testing::Values(AmmoCase{true, 3, false, 0, false},
                                           AmmoCase{false, 3, false, 1, true},
                                           AmmoCase{true, 1, false, 1, true},
                                           AmmoCase{true, 2, false, 1, true},
                                           AmmoCase{true, 3, true, 1, true}));

// A three-card throw of damage 1.5 flies three cards of 0.5; a shotgun's six pellets share 3.6.
TEST_F(Items, DamageIsSharedByTheShotsOfOneAction) {
    const std::pair<const char*, size_t> weapons[] = {{"Deck of Cards", 3}, {"Boomboster", 6}};
    for (const auto& [name, shots] : weapons) {
        Item& item = Give(left, name);
        Frames(1);
        item.Action();
        // Counted straight after the action with no frame in between, so no shot can have hit
        // something and gone.
        const auto live = Live();
        ASSERT_EQ(live.size(), shots) << name;
        const float whole = Brawlmere::WeaponSpecOf(name)->damage;
        for (Projectile* p : live) {
            EXPECT_FLOAT_EQ(p->damage, whole / static_cast<float>(shots)) << name;
            EXPECT_EQ(p->item.get(), &item);
        }
        // The shots are removed and the hands emptied before the next weapon, or its count would
        // include leftovers from this one.
        for (Projectile* p : live) host.Destroy(p->gameObject());
        left.DropItems();
        Frames(1);
    }
}

TEST_F(Items, AnItemIsLetGoOfWhenALimbOfItsArmBreaks) {
    Item& gun = Give(left, "Pulalker");
    Frames(1);
    Brawlmere::Limb* forearm = LimbNamed(left, "Back Forearm");
    ASSERT_NE(forearm, nullptr);
    // The forearm is broken and not the hand itself, so the item must react to damage further up
    // the arm. It then falls as a free dynamic body with no parent.
    forearm->DestroyLimb();
    Frames(1);
    EXPECT_FALSE(left.backArm->item);
    EXPECT_EQ(gun.transform().parent(), nullptr);
    EXPECT_EQ(gun.gameObject().layer(), Brawlmere::kInactiveItemLayer);
    ASSERT_TRUE(gun.rigidbody);
    EXPECT_EQ(gun.rigidbody->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(Items, ATwoHandedWeaponEmptiesTheOtherHandAndBindsItToTheGrip) {
    Give(left, "Pulalker");
    // The front arm is given its weapon directly, so both hands are full when the two-handed one
    // arrives.
    left.frontArm->GiveItem(TemplateRegistry::Game().Find("Uzikus"));
    ASSERT_TRUE(left.frontArm->item);
    left.backArm->GiveItem(TemplateRegistry::Game().Find("Snipurus"));
    Item& rifle = *left.backArm->item;
    EXPECT_FALSE(left.frontArm->item) << "the other hand lets go";
    // The front arm's ik target is parented to the weapon's grip, so that hand moves with the
    // rifle. Dropping the rifle has to hand the target back to the character, or it would stay
    // with the dropped item.
    EXPECT_EQ(left.frontArm->ik->parent(), rifle.grip);
    left.backArm->DropItem();
    EXPECT_EQ(left.frontArm->ik->parent(), &left.transform());
    EXPECT_TRUE(left.frontArm->isRelaxed);
}

TEST_F(Items, AimingFiresWhenTheHandArrivesAndAFeintDoesNot) {
    Item& gun = Give(left, "Pulalker");
    left.isPlayer = true;
    Frames(1);
    gun.isUsingAmmoFeature = true;
    gun.ammo = 5;
    Arm& arm = *left.backArm;
    // The flag is set once and not cleared by the test. The second, identical AimAt fires, so a
    // feint lasts for one aim only.
    arm.isFakeAim = true;
    arm.AimAt({engine::NetValue(0.0f), engine::NetValue(1.0f)});
    Frames(30);
    EXPECT_EQ(gun.ammo, 5) << "a feint moves the hand only";
    arm.AimAt({engine::NetValue(0.0f), engine::NetValue(1.0f)});
    Frames(30);
    EXPECT_EQ(gun.ammo, 4);
}

// Every weapon of the list exists, is held by both fighters of a fresh pair and fires or swings
// through a few seconds of their fight.
TEST_F(Items, EveryWeaponOfTheListIsATemplateBothFightersCanUse) {
    // The fixture's own pair would stand in the same arena and get in the way of the fresh pairs.
    host.Destroy(left.gameObject());
    host.Destroy(right.gameObject());
    // The table's first row is skipped; each remaining row must have a template under its unlock
    // name.
    for (const Brawlmere::WeaponRow& row : Brawlmere::WeaponTable().subspan(1)) {
        const auto prefab = TemplateRegistry::Game().Find(std::string(row.unlockName));
        ASSERT_TRUE(prefab) << row.unlockName;
        Character& a = Make({-1.5f, 0.0f});
        Character& b = Make({1.5f, 0.0f});
        Frames(1);
        int fired = 0;
        for (Character* c : {&a, &b}) {
            c->backArm->GiveItem(prefab);
            ASSERT_TRUE(c->backArm->item) << row.unlockName;
            Item& item = *c->backArm->item;
            EXPECT_EQ(item.unlockName, row.unlockName);
            EXPECT_EQ(item.isMelee, row.spec.kind == Brawlmere::WeaponKind::Melee);
            EXPECT_EQ(item.isTwoHanded, Brawlmere::IsTwoHandedWeapon(row.unlockName));
            EXPECT_TRUE(item.projectilePrefab || item.isMelee) << row.unlockName;
        }
        for (int round = 0; round < 3; ++round)
            for (Character* c : {&a, &b}) {
                Frames(1);
                // The item is fetched anew each round because the fight may have made the fighter
                // drop it. An empty hand is skipped, so up to six shots are tried and one is
                // enough to pass.
                Item* item = c->backArm->item.get();
                if (!item || item->isMelee) continue;
                item->Action();
                ++fired;
                Frames(30);
            }
        if (row.spec.kind != Brawlmere::WeaponKind::Melee) {
            EXPECT_GT(fired, 0) << row.unlockName;
        }
        host.Destroy(a.gameObject());
        host.Destroy(b.gameObject());
        Frames(1);
    }
}

}  // namespace

namespace {

// Spent casings of a long fight: hidden ones leave, and however the garbage setting stands,
// no more than the cap lie in the world at once.
struct Casings : Items, ::testing::WithParamInterface<bool> {
    // Taken when the fixture is built, before the test changes the setting, and put back in the
    // destructor while the host still exists.
    const bool savedSetting = Brawlmere::SaveRecord::Of(host).garbageCollection;
    ~Casings() override { Brawlmere::SaveRecord::Of(host).garbageCollection = savedSetting; }

    size_t InWorld() const {
        size_t n = 0;
        for (auto* j : host.FindObjectsOfType<Brawlmere::Janitor>(true))
            if (!j->gameObject().destroyRequested() &&
                j->gameObject().name().find("Container") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_P(Casings, ALongFightKeepsFewOfThemInTheWorld) {
    Brawlmere::SaveRecord::Of(host).garbageCollection = GetParam();
    Item& gun = Give(left, "Pulalker");
    ASSERT_TRUE(gun.containerPrefab);
    Frames(1);
    constexpr size_t cap = Brawlmere::SpentContainers::kMaxSpentContainers;
    size_t most = 0;
    // Three times the cap forces older casings to be replaced many times over. Projectiles are
    // cleared after each shot so they do not pile up in the arena.
    for (size_t shot = 0; shot < 3 * cap; ++shot) {
        gun.Action();
        Frames(3);
        most = std::max(most, InWorld());
        for (Projectile* p : Live()) host.Destroy(p->gameObject());
    }
    EXPECT_LE(most, cap);
    EXPECT_GE(most, cap / 2) << "the casings of the last shots are still there to be seen";
    // Long enough for every casing to land, rest and be faded by its Janitor.
    Frames(60 * 6);
    gun.Action();
    Frames(1);
    // After six seconds of rest one more casing is fired. With garbage collection on, the old ones
    // have left and only the new one counts; with it off, the old ones stay and the total is still
    // held at the cap.
    EXPECT_EQ(InWorld(), GetParam() ? 1u : cap) << "hidden casings leave; greyed ones stay";
}

INSTANTIATE_TEST_SUITE_P(GarbageSetting, Casings, ::testing::Bool());

}  // namespace
