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
    // A view kept larger than the targets' box leaves the weighted mean free to be its centre.
    rig.minOrthographicSize = 20.0f;
    rig.AddCameraTarget(a, 1.0f, 1.0f);
    rig.AddCameraTarget(b, 3.0f, 0.0f);  // pulls x only
    host.Frame(1.0 / 60.0);
    EXPECT_GT(camera().x, 1.0f);
    EXPECT_LT(camera().x, 5.0f) << "moves there smoothly, not at once";
    Seconds(3.0f);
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
    // The view's half size as the zoom has it this frame.
    auto halfView = [&camera] {
        return engine::Vec2{camera.orthographicSize * camera.aspect(), camera.orthographicSize};
    };
    rig.SetBounds({-16.0f, -6.0f}, {16.0f, 6.0f});
    auto& flung = host.CreateObject("flung");
    rig.AddCameraTarget(flung);
    rig.Shake(1);
    for (const engine::Vec2 at : {engine::Vec2{40.0f, 30.0f}, engine::Vec2{-40.0f, -30.0f}}) {
        flung.transform().SetPosition(at);
        for (int i = 0; i < 120; ++i) {
            host.Frame(1.0 / 60.0);
            const engine::Vec2 half = halfView();
            EXPECT_GE(this->camera().x - half.x, -16.0f - 1e-4f);
            EXPECT_LE(this->camera().x + half.x, 16.0f + 1e-4f);
            EXPECT_GE(this->camera().y - half.y, -6.0f - 1e-4f);
            EXPECT_LE(this->camera().y + half.y, 6.0f + 1e-4f);
        }
    }
    // A box smaller than the view centres it; the scene's end forgets the box.
    rig.SetBounds({2.0f, 1.0f}, {4.0f, 3.0f});
    host.Frame(1.0 / 60.0);
    EXPECT_NEAR(this->camera().x, 3.0f, 1e-4f);
    EXPECT_NEAR(this->camera().y, 2.0f, 1e-4f);
    rig.SceneUnloaded(host);
    EXPECT_FALSE(rig.hasBounds());
}

// Two fighters' worth of targets, a box of given world size around the origin.
struct ZoomTest : RigTest {
    engine::Camera& cam = *cameraObject.GetComponent<engine::Camera>();
    engine::GameObject& a = host.CreateObject("a");
    engine::GameObject& b = host.CreateObject("b");
    void Targets(engine::Vec2 at, engine::Vec2 size) {
        a.transform().SetPosition(at - size * 0.5f);
        b.transform().SetPosition(at + size * 0.5f);
        if (!rig.HasTarget(a)) rig.AddCameraTarget(a);
        if (!rig.HasTarget(b)) rig.AddCameraTarget(b);
    }
    // The targets' place on the screen, 0..1 of its width and height.
    engine::Vec2 Viewport(const engine::GameObject& o) {
        return cam.WorldToViewportPoint(o.transform().position());
    }
};

// The zoom frames the targets as close as the free part of the screen allows, with the margin
// around them, and never closer than the nearest zoom nor farther than the bounds.
TEST_F(ZoomTest, FramesTheBoxAsLargeAsTheFreeBandAllows) {
    host.screen.width = 1280;
    host.screen.height = 720;
    rig.framingMargin = 0.5f;
    rig.minOrthographicSize = 1.0f;
    rig.SetViewInsets({0.0f, 0.0f, 0.25f, 0.25f});
    struct Case {
        engine::Vec2 size;
        float expected;  // half the view's height
    };
    for (const Case c : {Case{{2.0f, 1.0f}, 2.0f / 1.0f},  // height bound: (1 + 1) / (2 * 0.5)
                         Case{{12.0f, 0.5f}, 13.0f / (2.0f * 1280.0f / 720.0f)},  // width bound
                         Case{{0.0f, 0.0f}, 1.0f},                                // nearest zoom
                         Case{{60.0f, 1.0f}, 6.0f}}) {                            // the bounds
        rig.SetBounds({-30.0f, -6.0f}, {30.0f, 6.0f});
        Targets({0.0f, 0.0f}, c.size);
        Seconds(4.0f);
        EXPECT_NEAR(cam.orthographicSize, c.expected, 1e-3f) << c.size.x << "x" << c.size.y;
    }
}

// A target knocked away fast is kept in the window and out of the bands at once, though the
// zoom eases; it comes back in smoothly.
TEST_F(ZoomTest, AFastTargetNeverLeavesTheFreeBandAndTheZoomEasesBack) {
    host.screen.width = 1280;
    host.screen.height = 720;
    rig.SetViewInsets({0.1f, 0.1f, 0.2f, 0.2f});
    Targets({0.0f, -2.0f}, {2.0f, 1.0f});
    Seconds(3.0f);
    const float near = cam.orthographicSize;
    float previous = near;
    float largestStep = 0.0f;
    for (int i = 0; i < 60; ++i) {  // 0.25 units a frame, 15 units a second
        b.transform().SetPosition(b.transform().position() + engine::Vec2{0.25f, 0.1f});
        host.Frame(1.0 / 60.0);
        for (const auto* o : {&a, &b}) {
            const engine::Vec2 v = Viewport(*o);
            EXPECT_GE(v.x, 0.1f - 1e-4f);
            EXPECT_LE(v.x, 0.9f + 1e-4f);
            EXPECT_GE(v.y, 0.2f - 1e-4f);
            EXPECT_LE(v.y, 0.8f + 1e-4f);
        }
        largestStep = std::max(largestStep, std::fabs(cam.orthographicSize - previous));
        previous = cam.orthographicSize;
    }
    EXPECT_GT(cam.orthographicSize, near * 2.0f);
    EXPECT_LT(largestStep, 0.1f) << "widens with the target, no jump";
    b.transform().SetPosition({1.0f, -1.5f});
    host.Frame(1.0 / 60.0);
    EXPECT_GT(cam.orthographicSize, previous * 0.9f) << "eases back in";
    Seconds(3.0f);
    EXPECT_NEAR(cam.orthographicSize, near, 1e-2f);
}

// A target on its way out is no longer kept in view, so a limb flying off does not pull the zoom
// after it; with no target left the view goes back to the scene's place and size.
TEST_F(ZoomTest, ALeavingTargetDoesNotDragTheZoomAndTheRestComesBack) {
    Targets({0.0f, 0.0f}, {1.0f, 1.0f});
    Seconds(3.0f);
    const float framed = cam.orthographicSize;
    rig.RemoveCameraTarget(b, 0.5f);
    for (int i = 0; i < 30; ++i) {
        b.transform().SetPosition(b.transform().position() + engine::Vec2{0.5f, 0.5f});
        host.Frame(1.0 / 60.0);
        EXPECT_LE(cam.orthographicSize, framed + 1e-3f);
    }
    rig.RemoveAllCameraTargets();
    Seconds(3.0f);
    EXPECT_NEAR(cam.orthographicSize, 5.0f, 1e-3f);
    EXPECT_NEAR(camera().x, 1.0f, 1e-3f);
    EXPECT_NEAR(camera().y, 2.0f, 1e-3f);
}

// A shake looks as large on the screen however close the zoom is; the walls' view stays the
// scene's.
TEST_F(ZoomTest, ShakesScaleWithTheZoomAndTheRestViewStaysPut) {
    host.screen.width = 1280;
    host.screen.height = 720;
    Targets({0.0f, 0.0f}, {0.5f, 0.5f});
    Seconds(3.0f);
    const engine::Vec2 still = camera();
    const float size = cam.orthographicSize;
    ASSERT_LT(size, 2.0f);
    rig.Shake(0);
    float largest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        host.Frame(1.0 / 60.0);
        largest = std::max(largest, (camera() - still).Length());
    }
    EXPECT_LE(largest, rig.shakePresets[0].strength.Length() * size / 5.0f + 1e-4f);
    EXPECT_GT(largest, 0.05f * size / 5.0f);
    const engine::Vec2 corner = rig.RestScreenToWorldPoint(cam, {1280.0f, 720.0f});
    EXPECT_NEAR(corner.x, 1.0f + 5.0f * 1280.0f / 720.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 2.0f + 5.0f, 1e-3f);
}

}  // namespace
