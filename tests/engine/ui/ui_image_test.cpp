/*
 * Draws images into a raster backend and reads single pixels back to check partial fills,
 * nine-slicing, aspect fitting and native size. A test builds a fixture, sets fields on the image,
 * calls Draw and compares pixels through AtScreen, whose y counts up from the bottom. The canvas
 * reference is 1280x720 units, so a unit is one pixel on the default screen and a quarter of a
 * pixel on the 320x180 one. Fields are changed between draws without running a frame, and the next
 * Draw has to show them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.hpp"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::Vec2;

const Color kBackground = Color::Black();
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is left for horizontal and bottom for vertical and
    // radial, 1 is right or top for the straight fills, and 2 is top for radial.
    int origin;
    bool clockwise;
    float amount;
    // Points are in screen pixels and lie clear of the fill's edges, because the colours are
    // compared exactly.
    std::vector<Vec2> filled;
    std::vector<Vec2> empty;
};

// A 100x100 pixel image centred at (160, 90): x 110..210, y 40..140.
TEST(UiImage, FilledShowsOnlyItsShare) {
    // A quarter clockwise from the top covers the upper right quadrant, x 160..210 and y 90..140.
    // Its point (205, 135) is close to the square's corner, so a fill cut to a circle of radius 50
    // would fail there. Three quarters clockwise from the bottom pass through lower left, upper
    // left and upper right, leaving the lower right empty. A vertical 0.25 from the bottom covers
    // y 40..65.
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{130, 90}},
         {{190, 90}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.5f,
         {{190, 90}},
         {{130, 90}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0,
         true,
         0.25f,
         {{160, 50}},
         {{160, 80}}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, {{160, 130}}, {{160, 100}}},
        {"radial quarter clockwise from the top",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{185, 115}, {205, 135}},
         {{135, 115}, {185, 65}, {135, 65}}},
        {"radial quarter counter-clockwise from the top",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {{135, 115}},
         {{185, 115}, {185, 65}}},
        {"radial three quarters from the bottom",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         {{135, 65}, {135, 115}, {185, 115}},
         {{185, 65}}},
        {"nothing", FillMethod::Horizontal, 0, true, 0.0f, {}, {{160, 90}}},
        {"radial full", FillMethod::Radial360, 0, true, 1.0f, {{115, 45}, {205, 135}}, {}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per row keeps one row's settings out of the next.
        uitest::UiFixture f(320, 180);
        auto& canvas = f.MakeCanvas("Canvas");
        auto& image = f.MakeImage("Fill", canvas, {}, {400, 400}, kRed);
        image.type = engine::ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        f.Draw(kBackground);
        for (Vec2 p : c.filled)
            EXPECT_EQ(f.backend.AtScreen(int(p.x), int(p.y)), kRed) << p.x << "," << p.y;
        for (Vec2 p : c.empty)
            EXPECT_EQ(f.backend.AtScreen(int(p.x), int(p.y)), kBackground) << p.x << "," << p.y;
    }
}

// 6x6 texture: 2x2 red corners, green edges, blue middle.
engine::ImagePtr SliceTexture() {
    auto t = std::make_shared<engine::Image>(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Indices 0, 1, 4 and 5 are border: (0, 0) is red, (2, 0) green and (2, 2) blue.
            const bool edgeX = x < 2 || x > 3, edgeY = y < 2 || y > 3;
            t->SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue);
        }
    t->Touch();
    return t;
}

TEST(UiImage, SlicedKeepsItsBordersWhileTheMiddleStretches) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& image = f.MakeImage("Panel", canvas, {}, {200, 100});  // x 540..740, y 310..410
    // 20 sprite pixels per unit is a fifth of the canvas reference: the 2-pixel borders are
    // 10 units wide.
    image.sprite = engine::Sprite::FromImage(SliceTexture(), 20.0f);
    image.type = engine::ImageType::Sliced;
    image.border = {2, 2, 2, 2};
    f.Draw(kBackground);
    const auto& b = f.backend;
    EXPECT_EQ(b.AtScreen(545, 315), kRed);
    EXPECT_EQ(b.AtScreen(735, 405), kRed);
    EXPECT_EQ(b.AtScreen(640, 315), kGreen);
    EXPECT_EQ(b.AtScreen(545, 360), kGreen);
    // Stretching the whole texture over 200 units would make the left border about 67 wide and
    // this point green. With a 10-unit border it lies 2 units inside the middle.
    EXPECT_EQ(b.AtScreen(552, 360), kBlue);
    EXPECT_EQ(b.AtScreen(640, 360), kBlue);

    image.fillCenter = false;
    f.Draw(kBackground);
    EXPECT_EQ(f.backend.AtScreen(640, 360), kBackground);
    EXPECT_EQ(f.backend.AtScreen(545, 315), kRed);

    // Smaller than its borders: they shrink instead of crossing over.
    image.fillCenter = true;
    // Two 10-unit borders need 20 units where only 10 exist, so they halve to 5 and the corners
    // meet in the centre.
    image.GetComponent<engine::RectTransform>()->sizeDelta = {10, 10};  // x 635..645
    f.Draw(kBackground);
    EXPECT_EQ(f.backend.AtScreen(636, 356), kRed);
    EXPECT_EQ(f.backend.AtScreen(644, 364), kRed);
    EXPECT_EQ(f.backend.AtScreen(647, 360), kBackground);
}

TEST(UiImage, PreserveAspectFitsTheTextureAboutThePivotAndNativeSizeMatchesIt) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& image = f.MakeImage("Picture", canvas, {}, {100, 100});  // x 590..690, y 310..410
    auto texture = std::make_shared<engine::Image>(8, 4);
    texture->Fill(kGreen);
    image.sprite = engine::Sprite::FromImage(texture);
    image.preserveAspect = true;
    f.Draw(kBackground);
    EXPECT_EQ(f.backend.AtScreen(640, 360), kGreen);
    EXPECT_EQ(f.backend.AtScreen(640, 400), kBackground);  // 2:1 fits as 100x50: y 335..385
    EXPECT_EQ(f.backend.AtScreen(640, 340), kGreen);

    // Pivot at the bottom: the rectangle is y 360..460 and the picture keeps to its bottom.
    image.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
    f.Draw(kBackground);
    // The picture is 50 high and fills y 360..410, so 430 is inside the rectangle but above the
    // picture.
    EXPECT_EQ(f.backend.AtScreen(640, 365), kGreen);
    EXPECT_EQ(f.backend.AtScreen(640, 430), kBackground);

    // Half the texture at half the reference pixels per unit: twice its pixel size.
    image.sprite = engine::Sprite::FromImageRegion(texture, 0, 0, 4, 4, 50.0f);
    // 4 pixels at 50 per unit against a reference of 100 give 4 * 100 / 50 = 8 units; the
    // multiplier of 2 below brings that down to 4.
    image.SetNativeSize();
    EXPECT_EQ(image.GetComponent<engine::RectTransform>()->sizeDelta, (Vec2{8, 8}));
    image.pixelsPerUnitMultiplier = 2.0f;
    image.SetNativeSize();
    EXPECT_EQ(image.GetComponent<engine::RectTransform>()->sizeDelta, (Vec2{4, 4}));
}

}  // namespace
