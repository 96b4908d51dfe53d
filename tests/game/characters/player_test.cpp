/*
 * Drives a player-controlled fighter through queued pointer input and checks how a press is read.
 * With a weapon in hand, a tap away from the chest sets the back arm's aim and a tap on the chest
 * throws the weapon away. Without one, a press on the gem creates a spring that pulls it after the
 * pointer until release. Input takes effect only when frames run, so each test queues events first
 * and then steps the host.
 */
#include "game/characters/player.hpp"

#include <gtest/gtest.h>

#include "engine/physics/target_joint2d.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/manager_input.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/fighters_on_a_floor.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerInput;
using Brawlmere::Player;

// The player's fighter (the left one) on a floor with an opponent; without a camera, screen
// points are world points.
struct PlayersFighter : test::FightersOnAFloor {
    Character*& fighter = left;
    Character*& opponent = right;
    Player* player = nullptr;

    PlayersFighter() {
        host.CreateObject("Input").AddComponent<ManagerInput>();
        MakeFighters();
        fighter->isPlayer = true;
        player = &fighter->gameObject().AddComponent<Player>();
        Frames(1);
    }
    // The setting is read as the fixture is built, before a test body can change it, and written
    // back here while the host from the base still exists.
    ~PlayersFighter() override { Brawlmere::SaveRecord::Of(host).joystick = joystickBefore; }
    const bool joystickBefore = Brawlmere::SaveRecord::Of(host).joystick;
    void Tap(engine::Vec2 at) {
        host.input.QueuePointerButton(at, true);
        host.input.QueuePointerButton(at, false);
        Frames(1);
    }
};

TEST_F(PlayersFighter, ATapAwayFromTheChestAimsThereAndOnTheChestDropsTheWeapon) {
    ASSERT_TRUE(fighter && opponent);
    fighter->backArm->GiveItem(items.Find("Test Gun"));
    ASSERT_TRUE(fighter->hasItems());
    const engine::Vec2 target{3.0f, 1.2f};
    Tap(target);
    EXPECT_TRUE(fighter->backArm->isAiming);
    EXPECT_EQ(fighter->backArm->aimPoint, target);

    Frames(60);
    // This is about 0.36 units from the chest's position, so a near hit must count as the chest
    // too.
    Tap(fighter->Part(BodyPart::Chest)->position() + engine::Vec2{0.3f, 0.2f});
    EXPECT_FALSE(fighter->hasItems()) << "a tap on the own chest throws the weapon away";
}

TEST_F(PlayersFighter, WithoutWeaponsTheGemIsGrabbedAndFlownToTheFinger) {
    ASSERT_TRUE(fighter && opponent);
    Brawlmere::SaveRecord::Of(host).joystick = false;  // drag mode
    const engine::Vec2 gem = fighter->gem->position();
    host.input.QueuePointerButton(gem, true);
    Frames(1);
    EXPECT_TRUE(player->targetJoint) << "the spring holds the gem's limb";
    EXPECT_TRUE(fighter->isRagdoll);
    const engine::Vec2 finger = gem + engine::Vec2{0.0f, 1.5f};
    host.input.QueuePointerMove(finger);
    Frames(45);
    // The finger is 1.5 units above the gem's start, so ending within 0.4 means the gem really
    // travelled more than 1.1.
    EXPECT_LT(engine::Vec2::Distance(fighter->gem->position(), finger), 0.4f);
    host.input.QueuePointerButton(finger, false);
    Frames(1);
    EXPECT_FALSE(player->targetJoint) << "letting go ends the flight";
}

TEST_F(PlayersFighter, ATapFarFromTheGemWithTheJoystickOffFliesNothing) {
    Brawlmere::SaveRecord::Of(host).joystick = false;
    // The press is about 2.8 units from the gem and is never released, so no release can be what
    // ended a flight.
    host.input.QueuePointerButton(fighter->gem->position() + engine::Vec2{2.0f, 2.0f}, true);
    Frames(3);
    EXPECT_FALSE(player->targetJoint);
    EXPECT_FALSE(fighter->isRagdoll);
}

}  // namespace
