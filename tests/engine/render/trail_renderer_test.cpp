#include <gtest/gtest.h>

#include "engine/render/trail_renderer.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;
using render_test::At;

TEST(TrailRenderer, DropsPointsAsItMovesAndForgetsOldOnes) {
    render_test::Scene scene;
    auto& object = scene.host.CreateObject("comet");
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    trail.startWidth = trail.endWidth = 1.0f;
    trail.startColor = trail.endColor = Color{1, 0, 0, 1};
    for (int f = 0; f < 10; ++f) {
        object.transform().SetPosition({-5.0f + f, 0});
        scene.host.Frame(0.1);
    }
    // Points older than half a second are gone: about the last five or six remain.
    EXPECT_GE(trail.positionCount(), 5);
    EXPECT_LE(trail.positionCount(), 7);
    auto shot = scene.Shoot();
    EXPECT_GT(At(*shot, {2.5f, 0}).r, 0.9f);   // recent path
    EXPECT_EQ(At(*shot, {-4.5f, 0}).r, 0.0f);  // long faded
    // Standing still adds nothing.
    const int count = trail.positionCount();
    scene.host.Frame(0.01);
    EXPECT_EQ(trail.positionCount(), count);
    // Re-enabled elsewhere, it starts afresh instead of streaking across the screen.
    trail.SetEnabled(false);
    object.transform().SetPosition({-8, 3});
    trail.SetEnabled(true);
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
