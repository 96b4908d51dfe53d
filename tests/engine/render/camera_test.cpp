/*
 * Checks how an orthographic camera maps between world, screen and viewport points, and how the
 * main camera is chosen. Screen points are in pixels and viewport points run from 0 to 1, both
 * from the bottom left. The mapping depends on the host's screen size, the camera object's
 * transform and orthographicSize, which is half the height of the view; the width follows from the
 * aspect ratio.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_render_backend.hpp"
#include "engine/render/render_service.hpp"

namespace {

using engine::Vec2;

void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

struct ScreenCase {
    int width;
    int height;
    float rotation;
};

class CameraScreens : public testing::TestWithParam<ScreenCase> {};

TEST_P(CameraScreens, ScreenAndWorldPointsRoundTrip) {
    const ScreenCase param = GetParam();
    engine::Host host;
    host.screen.width = param.width;
    host.screen.height = param.height;
    auto& cameraObject = host.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 4.0f;
    cameraObject.transform().SetPosition({3.0f, -2.0f});
    cameraObject.transform().SetRotation(param.rotation);

    // The camera's position is the middle of the screen.
    ExpectNear(camera.WorldToScreenPoint({3.0f, -2.0f}), {param.width * 0.5f, param.height * 0.5f});
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 0.5f}), {3.0f, -2.0f});
    // The last point lies outside the view when the camera is not rotated: y then spans -6 to 2,
    // and -9 is below it. It must still round trip, so the conversions may not clamp.
    for (Vec2 world : {Vec2{0, 0}, Vec2{7.5f, 1.25f}, Vec2{-3, -9}}) {
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
    }
    // The view is 2 * orthographicSize high whatever the screen's shape.
    const Vec2 bottom = camera.ScreenToWorldPoint({param.width * 0.5f, 0.0f});
    const Vec2 top = camera.ScreenToWorldPoint({param.width * 0.5f, float(param.height)});
    // Measured as a distance because a rotated camera tilts the line from bottom to top, and the
    // difference in y alone would then fall short of 8.
    EXPECT_NEAR(Vec2::Distance(bottom, top), 8.0f, 1e-3f);
    EXPECT_NEAR(camera.aspect(), float(param.width) / float(param.height), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraScreens,
                         testing::Values(ScreenCase{1280, 720, 0.0f}, ScreenCase{720, 1280, 0.0f},
                                         ScreenCase{1280, 720, 30.0f}));

TEST(Camera, ViewportCornersSpanAspectTimesSize) {
    engine::Host host;
    host.screen.width = 1280;
    host.screen.height = 720;
    auto& camera = host.CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The camera keeps its defaults, at the origin with a size of 5, so the corner is at about
    // (8.89, 5). Starting the product with 5.0f keeps the division in floating point; 1280 / 720
    // in integers would be 1.
    ExpectNear(camera.ViewportToWorldPoint({1, 1}), {5.0f * 1280 / 720, 5.0f});
    ExpectNear(camera.ViewportToWorldPoint({0, 0}), {-5.0f * 1280 / 720, -5.0f});
    // Screen y grows upwards: the bottom row of pixels is the bottom of the world view.
    EXPECT_LT(camera.ScreenToWorldPoint({640, 10}).y, camera.ScreenToWorldPoint({640, 700}).y);
    // A screenshot at another size sees the same height of world.
    ExpectNear(camera.ViewportToWorldPoint({1, 1}, 400, 400), {5.0f, 5.0f});
    // At 400 by 400 the aspect is 1, so the world point (5, 5) is exactly the top right corner,
    // despite the host's 1280 by 720 screen.
    ExpectNear(camera.WorldToScreenPoint({5.0f, 5.0f}, 400, 400), {400, 400});
    // A degenerate size never divides by zero.
    camera.orthographicSize = 0.0f;
    const Vec2 p = camera.ScreenToWorldPoint({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabled) {
    engine::Host host;
    host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    EXPECT_EQ(engine::Camera::main(host), nullptr);
    auto& first = host.CreateObject("A").AddComponent<engine::Camera>();
    auto& tagged = host.CreateObject("B");
    auto& second = tagged.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(host), &first);
    // The tag decides, not the object's name or its place in creation order. The choice follows
    // the current state: tagging moves it to the second camera, and deactivating that object moves
    // it back.
    tagged.SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(host), &second);
    tagged.SetActive(false);
    EXPECT_EQ(engine::Camera::main(host), &first);
}

}  // namespace
