#include "game/characters/computer_aim.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/props/armoury_fixture.hpp"

namespace {

using Brawlmere::Arm;
using Brawlmere::Character;

struct AimCase {
    const char* name;
    bool lying;
    float offset;  // the arm's vertical inaccuracy for this aim
};

// The computer on the right aims its pistol at the fighter on the left, which stands or lies on
// the floor, with its arm's inaccuracy at either end of its range.
struct ComputerAim : test::Armoury, ::testing::WithParamInterface<AimCase> {
    Character& target = Make({-3.0f, 0.0f});
    Character& shooter = Make({3.0f, 0.0f});

    // The lowest and highest points of the target's body.
    std::pair<float, float> BodyBand() const {
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (const Brawlmere::Limb* limb : target.activeLimbs) {
            const engine::Rect box = limb->collider->bounds();
            low = std::min(low, box.y);
            high = std::max(high, box.y + box.height);
        }
        return {low, high};
    }
};

TEST_P(ComputerAim, TheShotsLineMeetsTheTargetsBody) {
    const AimCase k = GetParam();
    if (k.lying) {
        // Flat on its back along the floor, the feet toward the shooter.
        target.transform().SetPositionAndRotation({-3.0f, 0.12f}, 90.0f);
    }
    shooter.GiveItem(Brawlmere::TemplateRegistry::Game().Find("Pulalker"));
    Frames(2);
    ASSERT_TRUE(target.gem);
    const auto [low, high] = BodyBand();
    if (k.lying) {
        ASSERT_LT(high - low, 0.4f) << "the target lies on the floor";
    }

    Arm& arm = *shooter.backArm;
    ASSERT_TRUE(arm.item);
    const engine::Vec2 gem = target.gem->position();
    arm.AimAt({engine::NetValue(gem.x), engine::NetValue(gem.y)});
    arm.innacuratePoint = {0.0f, k.offset};
    Frames(1);
    ASSERT_TRUE(arm.isAiming);

    // The line from the shoulder through the hand's goal, where it passes the gem.
    const engine::Vec2 from = arm.upperArm->position();
    const engine::Vec2 d = arm.goalPoint - from;
    ASSERT_LT(d.x, 0.0f);
    const float y = from.y + d.y * (gem.x - from.x) / d.x;
    EXPECT_GE(y, low) << "not into the ground before the body";
    EXPECT_LE(y, high) << "not over the body";
}

// A pistol ball that falls on its way: aimed straight at the gem from across the arena it would
// land in the floor short of the target; the computer lifts its aim to bring it down on the body.
struct LobbedAim : test::Armoury {
    Character& far = Make({-5.0f, 0.0f});
    Character& thrower = Make({5.0f, 0.0f});
};

TEST_F(LobbedAim, TheShotComesDownOnATargetAcrossTheArena) {
    thrower.GiveItem(Brawlmere::TemplateRegistry::Game().Find("Mustol"));
    Frames(2);
    ASSERT_TRUE(far.gem && thrower.backArm->item);
    ASSERT_TRUE(Brawlmere::FiresLobbedShots(*thrower.backArm->item));
    auto health = [this] {
        float sum = 0.0f;
        for (const Brawlmere::Limb* limb : far.activeLimbs) sum += limb->health;
        return sum;
    };
    const float before = health();
    Arm& arm = *thrower.backArm;
    const engine::Vec2 gem = far.gem->position();
    arm.AimAt({engine::NetValue(gem.x), engine::NetValue(gem.y)});
    arm.innacuratePoint = {};
    Frames(90);
    EXPECT_LT(health(), before) << "the ball hit the far fighter";
}

INSTANTIATE_TEST_SUITE_P(, ComputerAim,
                         ::testing::Values(AimCase{"LyingHighOffset", true, 0.8f},
                                           AimCase{"LyingLowOffset", true, -0.8f},
                                           AimCase{"StandingHighOffset", false, 0.8f},
                                           AimCase{"StandingLowOffset", false, -0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
