#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/physics/collider2d.hpp"
#include "game/characters/character.hpp"
#include "game/characters/limb.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "support/game_session.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerGameplay;
using Brawlmere::ManagerScene;

struct Span {
    float left = 1e9f, right = -1e9f;
};

// Where a fighter's limbs reach across the arena, and how far any strays from its hips.
Span Reach(Character& c, float& farthest) {
    Span s;
    farthest = 0.0f;
    for (Brawlmere::Limb* limb : c.activeLimbs) {
        const float x = limb->transform().position().x;
        s.left = std::min(s.left, x);
        s.right = std::max(s.right, x);
        farthest = std::max(farthest, std::abs(x - c.Part(BodyPart::Hips)->position().x));
    }
    return s;
}

// Every demo pairing of an arena: the two fighters stand apart, in their poses, on the screen,
// until the demo's opponents wake up (half a second).
class FightersAtStart : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FightersAtStart, StandApartWithoutBeingFlung) {
    const auto [arena, seed] = GetParam();
    test::GameSession session;
    session.Prefill([&](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
    session.Configure([arena](Brawlmere::CommandLine& options) { options.scene = arena; });
    ASSERT_TRUE(session.Start(static_cast<uint32_t>(seed)));
    ASSERT_TRUE(session.RunUntil([&, arena] {
        auto* s = session.host().Locate<Brawlmere::ManagerScene>();
        return s && !s->isLoading && s->currentSceneIndex == arena;
    }));
    auto* gameplay = session.host().Locate<Brawlmere::ManagerGameplay>();
    ASSERT_TRUE(gameplay && gameplay->leftCharacter && gameplay->rightCharacter);
    Character& left = *gameplay->leftCharacter;
    Character& right = *gameplay->rightCharacter;

    for (int frame = 0; frame < 25; ++frame) {
        session.Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame) + ", poses " +
                     std::to_string(left.appliedPose) + " and " +
                     std::to_string(right.appliedPose));
        ASSERT_FALSE(left.isRagdoll);
        ASSERT_FALSE(right.isRagdoll);
        float leftFar = 0.0f, rightFar = 0.0f;
        const Span l = Reach(left, leftFar), r = Reach(right, rightFar);
        // No limb leaves its body (a flung or torn-up fighter), and the two never touch.
        ASSERT_LT(leftFar, 0.9f);
        ASSERT_LT(rightFar, 0.9f);
        ASSERT_LT(l.right + 0.2f, r.left);
        // Both stay inside the walls.
        auto* walls = session.host().Locate<Brawlmere::ScreenBoundaries>();
        ASSERT_NE(walls, nullptr);
        ASSERT_GT(l.left, walls->leftBoundary->transform().position().x);
        ASSERT_LT(r.right, walls->rightBoundary->transform().position().x);
    }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return "Arena" + std::to_string(std::get<0>(info.param)) + "Seed" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryArenaAndSeed, FightersAtStart,
                         ::testing::Combine(::testing::Range(4, 10), ::testing::Range(1, 21)),
                         Name);

}  // namespace
