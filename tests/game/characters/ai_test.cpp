/*
 * Runs the computer's fighter against a passive opponent and watches how it attacks. Each test
 * adds the AI to the right fighter, lets one frame pass, wakes it by hand and then samples the
 * fighters frame by frame. With guns in both hands it should aim at the opponent's gem with each
 * arm in turn; with empty hands it should throw its own body at the gem.
 */
#include "game/characters/ai.hpp"

#include <gtest/gtest.h>

#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "support/fighters_on_a_floor.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::AI;
using Brawlmere::Arm;
using Brawlmere::Character;

// Two fighters on a floor; the right one is the computer's.
struct ComputerFighter : test::FightersOnAFloor {
    ComputerFighter() { MakeFighters(); }
};

TEST_F(ComputerFighter, ShootsAtTheGemWithItsArmsInTurn) {
    ASSERT_TRUE(left && right);
    right->backArm->GiveItem(items.Find("Test Gun"));
    right->frontArm->GiveItem(items.Find("Test Gun"));
    // If the test gun were not found, the fighter would be unarmed and would ram instead of
    // shooting.
    ASSERT_TRUE(right->hasItems());
    AI& ai = right->gameObject().AddComponent<AI>();
    // Not copying a flight, and a wake-up that keeps the weapons.
    ai.hasDecidedToCopycatPlayerFlyingThisRound = false;
    Frames(1);
    ai.WakeUp();
    ASSERT_FALSE(ai.droppedItems);
    int backAims = 0, frontAims = 0;
    bool wasBack = false, wasFront = false;
    for (int i = 0; i < 600 && !right->isDefeated; ++i) {
        Frames(1);
        // Counts the frames where aiming begins, not the frames spent aiming: off, on, on, off, on
        // makes two.
        if (right->backArm->isAiming && !wasBack) ++backAims;
        if (right->frontArm->isAiming && !wasFront) ++frontAims;
        wasBack = right->backArm->isAiming;
        wasFront = right->frontArm->isAiming;
        for (Arm* arm : {right->backArm, right->frontArm})
            if (arm->isAiming && left->gem) {
                // It aims where the opponent's gem is.
                EXPECT_NEAR(arm->aimPoint.x, left->gem->position().x, 0.75f);
            }
    }
    EXPECT_GE(backAims, 2);
    EXPECT_GE(frontAims, 2) << "the arms take turns";
}

TEST_F(ComputerFighter, WithoutRangedWeaponsItRamsTheOpponentsGemAfterAWindUp) {
    ASSERT_TRUE(left && right);
    AI& ai = right->gameObject().AddComponent<AI>();
    Frames(1);
    const float start =
        engine::Vec2::Distance(right->Part(BodyPart::Chest)->position(), left->gem->position());
    ai.WakeUp();
    Frames(2);
    // Two frames after waking, the wind-up has already turned it into a ragdoll and been recorded.
    EXPECT_TRUE(right->isRagdoll);
    EXPECT_TRUE(ai.didFakeRam);
    float closest = start;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // The gem can be gone before the loop ends, and there is then nothing left to measure
        // against. The closest distance so far still counts.
        if (!left->gem) break;
        closest = std::min(closest, engine::Vec2::Distance(right->Part(BodyPart::Chest)->position(),
                                                           left->gem->position()));
    }
    EXPECT_LT(closest, start * 0.5f) << "it flew at the gem";
}

}  // namespace
