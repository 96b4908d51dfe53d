#include <gtest/gtest.h>

#include "engine/render/line_renderer.hpp"
#include "engine/render/shape_renderer.hpp"
#include "render_test_scene.hpp"

namespace {

using engine::Color;
using engine::Vec2;
using render_test::At;
using render_test::Scene;

// Alpha is not compared. The checks are non-fatal, so one shot can report several wrong points.
void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

TEST(RenderScene, SortsByLayerThenOrderThenRegistration) {
    Scene scene;
    // Names are listed from back to front.
    scene.service->SetSortingLayers({"Background", "Default", "Foreground"});
    // Overlapping unit squares at the origin; the one drawn last shows.
    auto& front = scene.AddSprite("front", render_test::SolidImage(10, 10, kRed), {0, 0});
    front.sortingLayerName = "Foreground";
    auto& back = scene.AddSprite("back", render_test::SolidImage(10, 10, kBlue), {0, 0});
    back.sortingOrder = 100;  // high order does not lift it out of its layer
    ExpectColor(At(*scene.Shoot(), {0, 0}), kRed);

    // Both are now in the same layer, so the order decides: 1 is drawn over the default 0.
    back.sortingLayerName = "Foreground";
    back.sortingOrder = 1;
    ExpectColor(At(*scene.Shoot(), {0, 0}), kBlue);

    // Same layer and order: the one that joined later is drawn later.
    back.sortingOrder = 0;
    ExpectColor(At(*scene.Shoot(), {0, 0}), kBlue);
    front.SetEnabled(false);
    front.SetEnabled(true);  // joins again, now after `back`
    ExpectColor(At(*scene.Shoot(), {0, 0}), kRed);

    // An unknown layer sorts as "Default", below "Foreground".
    front.sortingLayerName = "NoSuchLayer";
    ExpectColor(At(*scene.Shoot(), {0, 0}), kBlue);

    // Disabled renderers are not drawn; the camera's background shows.
    front.SetEnabled(false);
    // Covers both ways to hide a renderer: disabling the component and deactivating its object.
    back.gameObject().SetActive(false);
    ExpectColor(At(*scene.Shoot(), {0, 0}), Color::Black());
}

TEST(RenderScene, TintMultipliesAndAlphaBlends) {
    Scene scene;
    scene.camera->backgroundColor = kBlue;
    auto& sprite =
        scene.AddSprite("white", render_test::SolidImage(10, 10, Color::White()), {0, 0});
    // The image is white, so the tint itself is the expected result.
    sprite.color = {1, 1, 0, 1};
    ExpectColor(At(*scene.Shoot(), {0, 0}), {1, 1, 0, 1});
    sprite.color = {1, 0, 0, 0.5f};
    // Half red over the blue background: red 1 * 0.5 and blue 1 * 0.5.
    ExpectColor(At(*scene.Shoot(), {0, 0}), {0.5f, 0, 0.5f, 1}, 0.03f);
    // Outside the sprite: background.
    ExpectColor(At(*scene.Shoot(), {3, 3}), kBlue);
}

// One combination of flip, rotation and parent scale, with the offsets from the parent's position
// at which each colour is expected.
struct Pose {
    // Also becomes part of the test's name, so it has to be unique and contain only letters,
    // digits or underscores.
    const char* name;
    bool flipX;
    bool flipY;
    // Degrees, counterclockwise: 90 takes the left half from (-0.5, 0) to (0, -0.5).
    float rotation;
    Vec2 parentScale;
    // Where the image's left (red) half and right (blue) half land, in world units.
    Vec2 redAt;
    Vec2 blueAt;
};

class RenderPoses : public testing::TestWithParam<Pose> {};

TEST_P(RenderPoses, SpriteFollowsTheWorldMatrix) {
    const Pose pose = GetParam();
    Scene scene;
    auto& parent = scene.host.CreateObject("parent");
    // The sprite inherits this scale, so a negative x mirrors the picture just as flipX does.
    parent.transform().SetLocalScale(pose.parentScale);
    parent.transform().SetLocalPosition({1, 1});
    // A 2x2-unit sprite so halves are 10 pixels wide.
    auto& sprite =
        scene.AddSprite("split", render_test::SplitImage(kRed, kBlue), {0, 0}, &parent.transform());
    sprite.sprite.pixelsPerUnit = 5.0f;
    sprite.flipX = pose.flipX;
    sprite.flipY = pose.flipY;
    sprite.transform().SetLocalRotation(pose.rotation);
    const auto shot = scene.Shoot();
    ExpectColor(At(*shot, Vec2{1, 1} + pose.redAt), kRed);
    ExpectColor(At(*shot, Vec2{1, 1} + pose.blueAt), kBlue);
    // The sprite reaches one unit above the parent in each pose, so 2.5 above it is background.
    ExpectColor(At(*shot, {1 + 0.5f, 1 + 2.5f}), Color::Black());
}

// A mirrored parent and flipX cancel out, which puts red back on the left. With the parent
// stretched to twice the width the sprite reaches 2 units to each side, so the points at 1.5 lie
// where an unstretched one would not reach. flipY leaves a left and right split unchanged.
INSTANTIATE_TEST_SUITE_P(
    Poses, RenderPoses,
    testing::Values(Pose{"plain", false, false, 0, {1, 1}, {-0.5f, 0}, {0.5f, 0}},
                    Pose{"flipX", true, false, 0, {1, 1}, {0.5f, 0}, {-0.5f, 0}},
                    Pose{"flipY", false, true, 0, {1, 1}, {-0.5f, 0}, {0.5f, 0}},
                    Pose{"rotated90", false, false, 90, {1, 1}, {0, -0.5f}, {0, 0.5f}},
                    Pose{"mirroredParent", false, false, 0, {-1, 1}, {0.5f, 0}, {-0.5f, 0}},
                    Pose{"mirroredParentFlipX", true, false, 0, {-1, 1}, {-0.5f, 0}, {0.5f, 0}},
                    Pose{"stretchedParent", false, false, 0, {2, 1}, {-1.5f, 0}, {1.5f, 0}}),
    [](const testing::TestParamInfo<Pose>& info) { return std::string(info.param.name); });

// Uses a picture split into top and bottom, since a left and right split looks the same either way
// up. Row 0 of an image is its top, so rows 0 to 4 appear at positive y until flipped.
TEST(RenderScene, FlipYTurnsTheImageUpsideDown) {
    Scene scene;
    auto image = std::make_shared<engine::Image>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) image->SetPixel(x, y, y < 5 ? kRed : kGreen);  // red on top
    image->Touch();
    auto& sprite = scene.AddSprite("split", image, {0, 0});
    sprite.sprite.pixelsPerUnit = 5.0f;
    auto shot = scene.Shoot();
    ExpectColor(At(*shot, {0, 0.5f}), kRed);
    ExpectColor(At(*shot, {0, -0.5f}), kGreen);
    sprite.flipY = true;
    shot = scene.Shoot();
    ExpectColor(At(*shot, {0, 0.5f}), kGreen);
    ExpectColor(At(*shot, {0, -0.5f}), kRed);
}

TEST(RenderScene, SpriteRegionAndPivotPlaceThePicture) {
    Scene scene;
    // An atlas: top-left 10x10 cell red, the rest blue.
    auto atlas = std::make_shared<engine::Image>(20, 20);
    atlas->Fill(kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) atlas->SetPixel(x, y, kRed);
    atlas->Touch();
    auto& sprite = scene.AddSprite("cell", atlas, {0, 0});
    // Takes the 10x10 cell at the atlas's top-left corner, at 10 pixels per unit, so it draws as
    // one unit square.
    sprite.sprite = engine::Sprite::FromImageRegion(atlas, 0, 0, 10, 10, 10.0f, {0, 0});
    const auto shot = scene.Shoot();
    // Pivot bottom-left at the origin: the cell covers (0..1, 0..1) and is red all over.
    ExpectColor(At(*shot, {0.5f, 0.5f}), kRed);
    // Near two corners of the cell, where a wrong offset or size would let the atlas's blue show.
    ExpectColor(At(*shot, {0.1f, 0.9f}), kRed);
    ExpectColor(At(*shot, {0.9f, 0.1f}), kRed);
    ExpectColor(At(*shot, {-0.5f, 0.5f}), Color::Black());
}

TEST(RenderScene, ShapesAndLinesDrawInTheirSpaces) {
    Scene scene;
    auto& shapeObject = scene.host.CreateObject("shape");
    shapeObject.transform().SetLocalPosition({-5, 0});
    // Doubles the L to 4x4 units, so each world offset below is twice the local one. The notch
    // point at offset (3, 3) is local (1.5, 1.5), outside both arms.
    shapeObject.transform().SetLocalScale({2, 2});
    auto& shape = shapeObject.AddComponent<engine::ShapeRenderer>();
    // A concave "L" in local units.
    const Vec2 ell[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    shape.AddPolygon(ell, kGreen);
    auto& line = scene.host.CreateObject("line").AddComponent<engine::LineRenderer>();
    line.SetPositions({{4, -3}, {4, 3}});
    // The line runs along x = 4 and covers x from 3.5 to 4.5, so 4.3 is still on it.
    line.SetWidth(1.0f);
    line.SetColor(kRed);
    const auto shot = scene.Shoot();
    ExpectColor(At(*shot, {-5 + 0.5f, 0.5f}), kGreen);
    ExpectColor(At(*shot, {-5 + 3.5f, 0.5f}), kGreen);
    ExpectColor(At(*shot, {-5 + 0.5f, 3.5f}), kGreen);
    ExpectColor(At(*shot, {-5 + 3.0f, 3.0f}), Color::Black());  // the notch of the L
    ExpectColor(At(*shot, {4, 0}), kRed);
    ExpectColor(At(*shot, {4.3f, 2.5f}), kRed);
    ExpectColor(At(*shot, {4, 3.5f}), Color::Black());  // no caps asked for
}

TEST(RenderScene, OverlaysDrawOverTheWorldInOrder) {
    // Fills one rectangle given in screen pixels, so the camera does not move it.
    struct Box : engine::Overlay {
        Color color;
        engine::Rect rect;
        Box(Color c, engine::Rect r) : color(c), rect(r) {}
        void DrawOverlay(engine::Host&, engine::RenderContext& context) override {
            context.FillRect(rect, color);
        }
    };
    Scene scene;
    scene.AddSprite("world", render_test::SolidImage(10, 10, kRed), {0, 0});
    // Screen pixels: the left and right halves of the sprite.
    Box first(kGreen, {95, 45, 5, 10});
    Box second(kBlue, {100, 45, 5, 10});
    scene.service->AddOverlay(&first);
    scene.service->AddOverlay(&second);
    auto shot = scene.Shoot();
    ExpectColor(At(*shot, {-0.3f, 0}), kGreen);
    ExpectColor(At(*shot, {0.3f, 0}), kBlue);
    scene.service->RemoveOverlay(&second);
    shot = scene.Shoot();
    ExpectColor(At(*shot, {-0.3f, 0}), kGreen);
    // With the second box removed, the sprite under it shows again.
    ExpectColor(At(*shot, {0.3f, 0}), kRed);
}

TEST(RenderScene, WithoutACameraOnlyOverlaysShowOnBlack) {
    engine::Host host;
    // The host is set up by hand here so that it has a render service but no camera.
    auto& service = host.AddService(
        std::make_unique<engine::RenderService>(std::make_unique<engine::NullRenderBackend>()));
    host.CreateObject("s").AddComponent<engine::SpriteRenderer>().sprite =
        engine::Sprite::FromImage(render_test::SolidImage(10, 10, kRed));
    engine::OffscreenTarget target(64, 64);
    service.RenderTo(host, target.backend(), 64, 64);
    const auto shot = target.ReadPixels();
    // The centre pixel, checked to show that the sprite at the origin is not drawn when there is
    // no camera.
    ExpectColor(shot->GetPixel(32, 32), Color::Black());
}

}  // namespace

namespace {

// A picture smaller than its least share of the screen is drawn that large about its origin;
// its bounds (what culling and hits see) keep its own size.
TEST(RenderScene, MinScreenFractionDrawsASmallPictureLargerAboutItsOrigin) {
    Scene scene;
    auto& dot = scene.AddSprite("dot", render_test::SolidImage(2, 2, Color::White()), {0, 0});
    ExpectColor(At(*scene.Shoot(), {0.0f, 0.0f}), Color::White());
    ExpectColor(At(*scene.Shoot(), {0.8f, 0.8f}), Color::Black());  // two pixels wide
    dot.minScreenFraction = 0.2f;                                   // 20 of the shot's 100 rows
    ExpectColor(At(*scene.Shoot(), {0.8f, 0.8f}), Color::White());
    ExpectColor(At(*scene.Shoot(), {-0.8f, -0.8f}), Color::White());
    ExpectColor(At(*scene.Shoot(), {1.2f, 0.0f}), Color::Black());
    engine::Rect bounds;
    ASSERT_TRUE(dot.GetWorldBounds(bounds));
    EXPECT_NEAR(bounds.width, 0.2f, 1e-4f);
    // Already larger than that: drawn at its own size.
    dot.transform().SetLocalScale({20.0f, 20.0f});
    ExpectColor(At(*scene.Shoot(), {1.8f, 1.8f}), Color::White());
    ExpectColor(At(*scene.Shoot(), {2.2f, 0.0f}), Color::Black());
}

}  // namespace
