/*
 * Checks how the camera rig moves the main camera: framing weighted targets, returning to rest,
 * shaking and staying within bounds. The fixture's host owns the render service, the rig and one
 * camera placed at (1, 2). Tests set targets, shakes or bounds on the rig, run frames on the host,
 * then read the camera's position.
 */
#include <gtest/gtest.h>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/render_service.hpp"
#include "engine/services/camera_rig.hpp"

namespace {

struct RigTest : ::testing::Test {
    engine::Host host;
    // Members are built in the order they are declared, so the host must stay first: the
    // references below point at objects made through it.
    engine::RenderService& render = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    engine::CameraRig& rig = host.AddService(std::make_unique<engine::CameraRig>());
    engine::GameObject& cameraObject = [this]() -> engine::GameObject& {
        auto& o = host.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.AddComponent<engine::Camera>();
        o.transform().SetPosition({1.0f, 2.0f});
        return o;
    }();
    engine::Vec2 camera() const { return cameraObject.transform().position(); }
    // Rounds to the nearest whole frame: 0.5 s gives 30.5, cut to 30 frames. Without the added
    // half, a product just under a whole number would lose a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) host.Frame(1.0 / 60.0);
    }
};

TEST_F(RigTest, WithoutTargetsTheCameraStaysWhereTheSceneSetIt) {
    Seconds(1.0f);
    EXPECT_EQ(camera(), (engine::Vec2{1.0f, 2.0f}));
}

TEST_F(RigTest, FramesTheWeightedTargetsPerAxisSmoothly) {
    auto& a = host.CreateObject("a");
    auto& b = host.CreateObject("b");
    a.transform().SetPosition({-4.0f, 0.0f});
    b.transform().SetPosition({8.0f, 6.0f});
    rig.AddCameraTarget(a, 1.0f, 1.0f);
    rig.AddCameraTarget(b, 3.0f, 0.0f);  // pulls x only
    host.Frame(1.0 / 60.0);
    EXPECT_GT(camera().x, 1.0f);
    EXPECT_LT(camera().x, 5.0f) << "moves there smoothly, not at once";
    Seconds(3.0f);
    // Weights 1 and 3 give (-4 + 24) / 4 = 5 on x; b has no weight on y, so its height of 6 does
    // not count.
    EXPECT_NEAR(camera().x, (-4.0f + 3 * 8.0f) / 4.0f, 1e-3);
    EXPECT_NEAR(camera().y, 0.0f, 1e-3) << "y follows a alone";

    rig.RemoveCameraTarget(b);
    rig.RemoveCameraTarget(a, 0.5f);
    EXPECT_EQ(rig.targetCount(), 0u);
    Seconds(3.0f);
    EXPECT_NEAR(camera().x, 1.0f, 1e-3) << "back at rest once every target is gone";
    EXPECT_NEAR(camera().y, 2.0f, 1e-3);
}

TEST_F(RigTest, DestroyedTargetsAreForgotten) {
    auto& a = host.CreateObject("a");
    a.transform().SetPosition({5.0f, 5.0f});
    rig.AddCameraTarget(a);
    Seconds(1.0f);
    // No RemoveCameraTarget call here: the rig has to drop a destroyed object by itself.
    host.Destroy(a);
    Seconds(3.0f);
    EXPECT_EQ(rig.targetCount(), 0u);
    EXPECT_NEAR(camera().x, 1.0f, 1e-3);
}

TEST_F(RigTest, ShakeMovesTheCameraInRealTimeAndSettles) {
    host.time.timeScale = 0.01f;  // death slow motion: the shake still plays
    rig.Shake(0);
    float largest = 0.0f;
    // Twelve frames are 0.2 s of real time but only 0.002 s of scaled time, so a shake run on game
    // time would have barely begun.
    for (int i = 0; i < 12; ++i) {
        host.Frame(1.0 / 60.0);
        largest = std::max(largest, (camera() - engine::Vec2{1.0f, 2.0f}).Length());
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, rig.shakePresets[0].strength.Length() + 1e-4f);
    Seconds(0.5f);
    EXPECT_FALSE(rig.isShaking());
    EXPECT_EQ(camera(), (engine::Vec2{1.0f, 2.0f}));
    rig.Shake(99);  // no such preset: nothing happens
    EXPECT_FALSE(rig.isShaking());
}

TEST_F(RigTest, BoundsKeepTheViewInsideTheBoxWhereverTheTargetFlies) {
    auto& camera = *cameraObject.GetComponent<engine::Camera>();
    // Half the view's extent: orthographicSize is half its height, and the aspect turns that into
    // half its width.
    const engine::Vec2 half{camera.orthographicSize * camera.aspect(), camera.orthographicSize};
    rig.SetBounds({-16.0f, -6.0f}, {16.0f, 6.0f});
    auto& flung = host.CreateObject("flung");
    rig.AddCameraTarget(flung);
    rig.Shake(1);
    for (const engine::Vec2 at : {engine::Vec2{40.0f, 30.0f}, engine::Vec2{-40.0f, -30.0f}}) {
        flung.transform().SetPosition(at);
        for (int i = 0; i < 120; ++i) {
            host.Frame(1.0 / 60.0);
            // Checked after each frame, so neither the smoothing nor the shake may push a view
            // edge past the box for even one frame.
            EXPECT_GE(this->camera().x - half.x, -16.0f - 1e-4f);
            EXPECT_LE(this->camera().x + half.x, 16.0f + 1e-4f);
            EXPECT_GE(this->camera().y - half.y, -6.0f - 1e-4f);
            EXPECT_LE(this->camera().y + half.y, 6.0f + 1e-4f);
        }
    }
    // A box smaller than the view centres it; the scene's end forgets the box.
    rig.SetBounds({2.0f, 1.0f}, {4.0f, 3.0f});
    host.Frame(1.0 / 60.0);
    // The middle of the box, (2 + 4) / 2 = 3, reached in one frame though the target is still at
    // (-40, -30).
    EXPECT_NEAR(this->camera().x, 3.0f, 1e-4f);
    EXPECT_NEAR(this->camera().y, 2.0f, 1e-4f);
    rig.SceneUnloaded(host);
    EXPECT_FALSE(rig.hasBounds());
}

}  // namespace
