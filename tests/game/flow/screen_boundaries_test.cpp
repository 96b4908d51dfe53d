#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_material2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "game/art/backdrop_art.hpp"
#include "game/flow/manager_scene.hpp"
#include "game/flow/screen_boundaries.hpp"
#include "game/settings/manager_settings.hpp"
#include "game/state/save_data_bundle.hpp"
#include "game/state/save_record.hpp"
#include "support/game_session.hpp"

namespace {

using Brawlmere::ManagerScene;
using Brawlmere::ScreenBoundaries;

class BoundariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.Prefill([&](engine::PreferenceStore& s) { s.SetInt("result_gdpr", 1); });
        ASSERT_TRUE(session.Start());
        Load(4);
    }
    void Load(int index) {
        ASSERT_TRUE(session.RunUntil([&] {
            return session.host().Locate<Brawlmere::ManagerScene>() &&
                   !session.host().Locate<Brawlmere::ManagerScene>()->isLoading;
        }));
        if (session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex != index)
            session.host().Locate<Brawlmere::ManagerScene>()->LoadLevel(index);
        ASSERT_TRUE(session.RunUntil([&, index] {
            return !session.host().Locate<Brawlmere::ManagerScene>()->isLoading &&
                   session.host().Locate<Brawlmere::ManagerScene>()->currentSceneIndex == index;
        }));
        session.Frames(2);
    }
    ScreenBoundaries& walls() { return *session.host().Locate<ScreenBoundaries>(); }
    // Through the view the arena scene sets (at the origin, 5 units up and down), which the
    // camera's zoom on the fighters leaves alone.
    engine::Vec2 ScreenToWorld(float x, float y) {
        const auto& screen = session.host().screen;
        const float unitsPerPixel = 10.0f / static_cast<float>(screen.height);
        return {(x - 0.5f * static_cast<float>(screen.width)) * unitsPerPixel,
                (y - 0.5f * static_cast<float>(screen.height)) * unitsPerPixel};
    }

    test::GameSession session;
};

// The walls stand at the edges of the arena's own view on the screen of the moment, however
// the camera zooms and moves to frame the fighters.
TEST_F(BoundariesTest, WallsFollowTheScreenEdgesAfterAResize) {
    session.Seconds(2.0);
    ASSERT_GT(std::fabs(Brawlmere::SceneCamera(session.host())->orthographicSize - 5.0f), 0.1f)
        << "the camera frames the demo's fighters, not the arena";
    auto& screen = session.host().screen;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        screen.width = w;
        screen.height = h;
        session.Frames(1);
        const float halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
        EXPECT_NEAR(walls().leftBoundary->transform().position().x, ScreenToWorld(0, halfH).x, 1e-4)
            << w;
        EXPECT_NEAR(walls().rightBoundary->transform().position().x,
                    ScreenToWorld(float(w), halfH).x, 1e-4);
        EXPECT_NEAR(walls().topBoundary->transform().position().y, ScreenToWorld(halfW, float(h)).y,
                    1e-4);
    }
    // With the offset, the bottom wall sits topOffset pixels above the bottom edge.
    walls().enableOffset = true;
    walls().topOffset = 40.0f;
    walls().sidesOffset = 25.0f;
    session.Frames(1);
    EXPECT_NEAR(walls().bottomBoundary->transform().position().y, ScreenToWorld(1200, 40).y, 1e-4);
    EXPECT_NEAR(walls().leftBoundary->transform().position().x, ScreenToWorld(25, 540).x, 1e-4);
}

TEST_F(BoundariesTest, OpenSpaceSwapsTheFloorForABottomWall) {
    EXPECT_TRUE(walls().solidSurface->activeSelf());
    EXPECT_FALSE(walls().bottomBoundary->activeSelf());
    Load(9);  // "Space"
    EXPECT_TRUE(walls().isOpenSpace);
    EXPECT_FALSE(walls().solidSurface->activeSelf());
    EXPECT_TRUE(walls().bottomBoundary->activeSelf());
    Load(6);
    EXPECT_FALSE(walls().isOpenSpace);
    EXPECT_TRUE(walls().solidSurface->activeSelf());
}

TEST_F(BoundariesTest, CustomizationFloorLetsNothingLand) {
    Load(3);
    ASSERT_TRUE(walls().surfaceCollider);
    EXPECT_FALSE(walls().surfaceCollider->enabled());
    Load(5);
    EXPECT_TRUE(walls().surfaceCollider->enabled());
}

// A ball dropped in an arena lands on the floor; one thrown at a side wall comes back faster.
TEST_F(BoundariesTest, TheFloorHoldsAndTheSideWallsBounce) {
    // The demo's fighters stand wherever the draws put them; the ball must meet only walls.
    session.RemoveFighters();
    auto& host = session.host();
    auto& ball = host.CreateObject("Ball");
    ball.transform().SetPosition({0.0f, 0.0f});
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    session.Seconds(2.0);
    EXPECT_NEAR(ball.transform().position().y, Brawlmere::kGroundTop + 0.25f, 0.05f);

    Brawlmere::SaveRecord::Of(session.host()).bounciness = 1.5f;
    Brawlmere::ManagerSettings::ApplyWallBounciness(host);
    EXPECT_FLOAT_EQ(walls().leftCollider->sharedMaterial()->bounciness(), 1.5f);
    ball.transform().SetPosition({0.0f, 0.0f});
    body.SetGravityScale(0.0f);
    body.SetVelocity({-6.0f, 0.0f});
    session.Seconds(2.2);  // to the left wall (~1.5 s) and part of the way back
    EXPECT_GT(body.velocity().x, 6.0f) << "back from the left wall with more speed";
}

}  // namespace
