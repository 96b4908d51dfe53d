#include "game/characters/ai.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_service.hpp"
#include "engine/core/host.hpp"
#include "engine/physics/physics2d.hpp"
#include "game/characters/arm.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/props/item.hpp"
#include "game/templates/template_registry.hpp"
#include "support/arena_floor.hpp"

namespace {

using Brawlmere::AI;
using Brawlmere::Arm;
using Brawlmere::Character;

// Two fighters on a floor; the right one is the computer's.
struct ComputerFighter : ::testing::Test {
    engine::Host host;
    engine::Physics2D& physics = host.AddService(std::make_unique<engine::Physics2D>());
    engine::AnimationService& animation =
        host.AddService(std::make_unique<engine::AnimationService>());
    Brawlmere::TemplateRegistry items;
    Character* left = nullptr;
    Character* right = nullptr;

    ComputerFighter() {
        test::MakeArenaFloor(host, physics);
        // A plain single-shot weapon: no projectile, so a shot only ends the aim.
        items.Register("Test Gun", [](engine::GameObject& root) {
            auto& item = root.AddComponent<Brawlmere::Item>();
            item.isWeapon = true;
        });
        left = Make({-1.5f, 0.0f});
        right = Make({1.5f, 0.0f});
    }
    Character* Make(engine::Vec2 at) {
        engine::GameObject* o =
            Brawlmere::TemplateRegistry::Game().Instantiate(host, "Character", at, 0.0f);
        return o ? o->GetComponent<Character>() : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
};

TEST_F(ComputerFighter, ShootsAtTheGemWithItsArmsInTurn) {
    ASSERT_TRUE(left && right);
    right->backArm->GiveItem(items.Find("Test Gun"));
    right->frontArm->GiveItem(items.Find("Test Gun"));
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
    const float start = engine::Vec2::Distance(right->chest->position(), left->gem->position());
    ai.WakeUp();
    Frames(2);
    EXPECT_TRUE(right->isRagdoll);
    EXPECT_TRUE(ai.didFakeRam);
    float closest = start;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (!left->gem) break;
        closest = std::min(closest,
                           engine::Vec2::Distance(right->chest->position(), left->gem->position()));
    }
    EXPECT_LT(closest, start * 0.5f) << "it flew at the gem";
}

}  // namespace
