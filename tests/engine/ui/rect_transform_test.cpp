/*
 * Checks where UI rectangles land on screen for given anchors, pivots, offsets and screen sizes. A
 * table feeds one parameterised test, and further tests cover the canvas scale factor, nested
 * transforms and the setter helpers. Layout goes from canvas units through the canvas's scale
 * factor to screen pixels with the origin at the bottom left. The tests read rectangles straight
 * after setting properties, without running a frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.hpp"

namespace {

using engine::Rect;
using engine::Vec2;

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// Anchors are fractions of the parent; anchoredPosition and sizeDelta are in canvas units, while
// expected starts at the bottom-left corner.
struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    float match;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

// Canvas units are 1280x720 reference pixels; 1920x1080 is 1.5 px per unit; a 2560x1080 screen
// scales 2.0 matched by width, 1.5 by height.
const LayoutCase kLayoutCases[] = {
    {"centred",
     1280,
     720,
     0,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {590, 335, 100, 50}},
    {"centred scaled",
     1920,
     1080,
     0,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {885, 502.5f, 150, 75}},
    {"top right corner",
     1280,
     720,
     0,
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {200, 80},
     {1070, 620, 200, 80}},
    {"top right on a wide screen, height matched",
     2560,
     1080,
     1,
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {200, 80},
     {2245, 930, 300, 120}},
    {"stretched with margins",
     1280,
     720,
     0,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -40},
     {20, 20, 1240, 680}},
    {"stretched on a wide screen, width matched",
     2560,
     1080,
     0,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -40},
     {40, 40, 2480, 1000}},
    {"bottom bar", 1280, 720, 0, {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 60}, {0, 10, 1280, 60}},
    {"bottom bar on a tall screen, height matched",
     720,
     1280,
     1,
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 10},
     {0, 60},
     {0, 17.78f, 720, 106.67f}},
    {"pivot at bottom left",
     1280,
     720,
     0,
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {100, 100},
     {640, 360, 100, 100}},
    {"anchor region with offset pivot",
     1280,
     720,
     0,
     {.25f, .5f},
     {.75f, .5f},
     {0, 1},
     {5, 0},
     {-10, 40},
     {325, 320, 630, 40}},
};

class RectTransformLayout : public ::testing::TestWithParam<LayoutCase> {};

// Size is the anchor span plus sizeDelta, and the pivot is the point that anchoredPosition places.
// In the last case the anchors span x 320 to 960, so the width is 640 - 10 = 630; the pivot, left
// and top, lies at (325, 360), which puts the bottom at 320.
TEST_P(RectTransformLayout, MatchesUnitySemantics) {
    const LayoutCase& c = GetParam();
    uitest::UiFixture f(c.screenWidth, c.screenHeight);
    auto& canvas = f.MakeCanvas("Canvas");
    canvas.matchWidthOrHeight = c.match;
    auto& o = engine::CreateUiObject(f.host, "Element", &canvas.transform());
    auto& rt = *o.GetComponent<engine::RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    ExpectRectNear(rt.screenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RectTransformLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in a parameter
                             // name, so the rest is replaced; case names must still differ after
                             // that.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Blending logarithms gives a geometric mean at match 0.5: factors 2 and 1.5 give the square root
// of 3, about 1.732, where a plain average would give 1.75.
TEST(CanvasScaler, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        float w, h, match, expected;
    };
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},
        {1920, 1080, 0.5f, 1.5f},
        {2560, 1080, 0.0f, 2.0f},
        {2560, 1080, 1.0f, 1.5f},
        {2560, 1080, 0.5f, std::sqrt(3.0f)},
        {640, 720, 0.5f, std::sqrt(0.5f)},
        {1280, 720, 7.0f, 1.0f},  // out-of-range match is clamped
        {0, 720, 0.5f, 1.0f},     // a window with no area keeps a usable scale
    };
    engine::Host host;
    auto& canvas = host.CreateObject("Canvas").AddComponent<engine::Canvas>();
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor({c.w, c.h}), c.expected, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.constantScaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({640, 480}), 2.0f);
}

TEST(RectTransform, ChildrenFollowTheirParentsRectRotationAndScale) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& panel = engine::CreateUiObject(f.host, "Panel", &canvas.transform());
    auto& panelRt = *panel.GetComponent<engine::RectTransform>();
    panelRt.sizeDelta = {400, 300};  // centred: (440, 210) to (840, 510)
    // A plain object between passes the panel's rectangle through.
    auto& group = f.host.CreateObject("Group", &panel.transform());
    auto& child = engine::CreateUiObject(f.host, "Child", &group.transform());
    auto& rt = *child.GetComponent<engine::RectTransform>();
    // The child is placed from the panel's bottom-left corner, not the group's: 440 + 10 = 450 and
    // 210 + 10 = 220.
    rt.SetFixedSize({0, 0}, {50, 50}, {10, 10});
    ExpectRectNear(rt.screenRect(), {450, 220, 50, 50});

    // Scaled twice about the panel's centre (640, 360).
    panel.transform().SetLocalScale({2, 2});
    // Distances from the centre double: 640 - 2 * 190 = 260 and 360 - 2 * 140 = 80.
    ExpectRectNear(rt.screenRect(), {260, 80, 100, 100});

    // Turned a quarter counter-clockwise: the bottom-left corner goes to the bottom right.
    panel.transform().SetLocalScale({1, 1});
    panel.transform().SetLocalRotation(90);
    // An offset (x, y) from the centre becomes (-y, x): the corner (-190, -140) goes to (140,
    // -190) and (-140, -90) to (90, -140), so the child spans (730, 170) to (780, 220).
    ExpectRectNear(rt.screenRect(), {730, 170, 50, 50}, 0.05f);
    EXPECT_TRUE(rt.ContainsScreenPoint({755, 195}));
    EXPECT_FALSE(rt.ContainsScreenPoint({475, 245}));
}

TEST(RectTransform, HelpersSetAnchorsAndOffsets) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& rt = *engine::CreateUiObject(f.host, "E", &canvas.transform())
                    .GetComponent<engine::RectTransform>();
    // An uneven pivot, since the margins must come out the same whatever the pivot is.
    rt.pivot = {0.3f, 0.8f};
    rt.StretchToParent(10, 20, 30, 40);
    ExpectRectNear(rt.screenRect(), {10, 20, 1240, 660});
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt.offsetMin().y, 20, 1e-4f);
    // Measured from the upper anchors, so margins of 30 on the right and 40 on top read as
    // negative.
    EXPECT_NEAR(rt.offsetMax().x, -30, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4f);

    rt.SetFixedSize({1, 0}, {100, 50}, {-5, 5});
    // The right edge sits 5 units in from the parent's: 1280 - 5 - 100 = 1175, so the earlier
    // pivot of 0.3 no longer plays a part.
    ExpectRectNear(rt.screenRect(), {1175, 5, 100, 50});
    // The same place on a bigger screen, in proportion.
    f.host.screen.width = 2560;
    f.host.screen.height = 1440;
    ExpectRectNear(rt.screenRect(), {2350, 10, 200, 100});
}

}  // namespace
