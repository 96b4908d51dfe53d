/*
 * Leaves one fighter alone in an arena and checks that its body holds itself up by physics, both
 * undisturbed and after a sideways push. The session loads the arena, the opponent and the AI are
 * taken out, and the fighter is posed, released with Ragdoll and given its push. Four seconds
 * later its hip and head heights are measured against the body plan.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/ai.hpp"
#include "game/characters/body_plan.hpp"
#include "game/characters/character.hpp"
#include "game/flow/manager_gameplay.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "support/game_session.hpp"

using Brawlmere::BodyPart;

namespace {

using Brawlmere::Character;
using Brawlmere::ManagerScene;

// In an arena with the game's own settings (its physics step among them), a fighter set free
// keeps to its feet, and one shoved sideways sways and stands again.
TEST(FreeFighter, StaysOnItsFeetAndStandsAgainAfterAShove) {
    for (const float shove : {0.0f, 4.0f}) {
        SCOPED_TRACE(shove);
        test::GameSession session;
        session.Prefill([](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        session.Configure([](Brawlmere::CommandLine& options) { options.scene = 5; });
        ASSERT_TRUE(session.Start(5));
        ASSERT_TRUE(session.RunUntil([&] {
            auto* s = session.host().Locate<Brawlmere::ManagerScene>();
            return s && !s->isLoading && s->currentSceneIndex == 5;
        }));
        // Alone and undriven: the demo's computer opponents would fly at each other.
        auto& gameplay = *session.host().Locate<Brawlmere::ManagerGameplay>();
        session.host().Destroy(gameplay.rightCharacter->gameObject());
        for (auto* ai : gameplay.leftCharacter->gameObject().GetComponents<Brawlmere::AI>())
            ai->SetEnabled(false);
        session.Frames(30);
        Character& c = *gameplay.leftCharacter;
        c.ApplyPose(1);
        session.Frames(5);
        c.Ragdoll();
        // Each body gets the same velocity, so the push carries the fighter as a whole instead of
        // pulling its limbs apart. The 0 case stops any drift left from the pose.
        for (engine::Rigidbody2D* body : c.rigidbodies) body->SetVelocity({shove, 0.0f});
        session.Seconds(4.0);

        const float floor = session.host()
                                .Locate<Brawlmere::ScreenBoundaries>()
                                ->surfaceCollider->transform()
                                .position()
                                .y;
        const auto plan = Brawlmere::FighterBodyPlan();
        const float hips = plan[Brawlmere::FighterPart::kHips].localPosition.y;
        const float head = Brawlmere::StandingHeadHeight(plan);
        // Hips are measured from the floor and the head from the hips. A fighter lying flat has
        // its head near hip height and fails the second check whatever the first one says.
        EXPECT_GT(c.Part(BodyPart::Hips)->position().y - floor, 0.65f * hips);
        EXPECT_GT(c.Part(BodyPart::Head)->position().y - c.Part(BodyPart::Hips)->position().y,
                  0.7f * (head - hips));
    }
}

}  // namespace
