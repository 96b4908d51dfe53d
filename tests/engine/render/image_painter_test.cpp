/*
 * Each test paints onto a small blank image through an ImagePainter, then reads the pixels back
 * and compares them with geometry worked out by hand. An opaque white shape leaves its coverage in
 * the alpha channel, so the sum of all alphas is the painted area in pixels. That sum catches
 * errors spread along the edges, while single-pixel checks pin down position, direction and holes.
 * Colour blending, gradients and noise are checked by value instead. A painter draws into the
 * image it was given, so a test that needs a clean sum starts a new image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/image_painter.hpp"

namespace {

using engine::Color;
using engine::ImagePainter;
using engine::Paint;
using engine::Vec2;

// Opaque paint adds 1 for a full pixel and its covered fraction for an edge pixel. Ink of alpha
// 0.5 would count for half its area, so callers use opaque colours.
double AlphaSum(const engine::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += image.GetPixel(x, y).a;
    return sum;
}

// Counts soft edge pixels. The margins of 0.02 keep nearly empty and nearly full pixels out of the
// count.
int PartialPixels(const engine::Image& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float a = image.GetPixel(x, y).a;
            if (a > 0.02f && a < 0.98f) ++n;
        }
    return n;
}

// Exact area from the sum of cross products, with the modulo closing the outline. For the square
// from 20 to 70 the sum is -5000, which gives 2500; the absolute value makes either winding
// direction work. It holds only for outlines that don't cross themselves, so the star test can't
// use it.
double ShoelaceArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return std::fabs(a) * 0.5;
}

struct AreaCase {
    const char* name;
    std::vector<Vec2> outline;
};

class PainterPolygons : public testing::TestWithParam<AreaCase> {};

// The allowance grows with the shape because rounding happens in each pixel: the 2500 px square
// may be off by 6. The constant 1 keeps small shapes from failing on rounding alone.
TEST_P(PainterPolygons, CoverageSumsToTheExactArea) {
    engine::Image image(96, 96);
    ImagePainter painter(image);
    const auto& outline = GetParam().outline;
    painter.FillPolygon(outline, Color::White());
    // Byte rounding per pixel is the only loss.
    EXPECT_NEAR(AlphaSum(image), ShoelaceArea(outline), 0.002 * ShoelaceArea(outline) + 1.0);
}

// The sliver is at most two pixels thick, with an area of 85, so nearly all of it comes from
// partial pixels. The last argument names each case for test output; googletest needs these names
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PainterPolygons,
    testing::Values(
        AreaCase{"triangle", {{10.3f, 12.1f}, {80.7f, 20.4f}, {40.2f, 85.9f}}},
        AreaCase{"concaveArrow",
                 {{10, 10}, {60, 10}, {60, 2}, {90, 40}, {60, 78}, {60, 70}, {10, 70}, {35, 40}}},
        AreaCase{"thinSliver", {{5, 5}, {90, 6.5f}, {5, 7}}},
        AreaCase{"clockwise", {{20, 20}, {20, 70}, {70, 70}, {70, 20}}},
        AreaCase{"steepEdges", {{47.5f, 1}, {48.5f, 1}, {90, 94}, {3, 94}}}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(ImagePainter, CircleIsAntiAliasedAndHasItsArea) {
    engine::Image image(64, 64);
    ImagePainter painter(image);
    painter.FillCircle({32, 32}, 20.0f, Color::White());
    EXPECT_NEAR(AlphaSum(image), engine::kPi * 400.0, 2.0);
    EXPECT_EQ(image.GetPixel(32, 32).a, 1.0f);
    EXPECT_EQ(image.GetPixel(1, 1).a, 0.0f);
    EXPECT_EQ(image.GetPixel(32, 10).a, 0.0f);  // row 10 lies 21.5 px above the centre
    // The rim is soft all the way round, not stair-stepped.
    EXPECT_GT(PartialPixels(image), 100);
    // A circle of radius 20 passes through about 8 * 20 = 160 pixels. Far fewer soft ones would
    // mean hard steps, and more than 200 a rim blurred over several pixels.
    EXPECT_LT(PartialPixels(image), 200);
}

TEST(ImagePainter, RectEdgesCoverPartialPixelsExactly) {
    engine::Image image(32, 32);
    ImagePainter painter(image);
    // Spans x 10.5 to 15.5 and y 10 to 14.25, so columns 10 and 15 are half covered and row 14 a
    // quarter.
    painter.FillRect({10.5f, 10.0f, 5.0f, 4.25f}, Color::White());
    EXPECT_NEAR(image.GetPixel(10, 11).a, 0.5f, 0.003f);
    EXPECT_NEAR(image.GetPixel(12, 11).a, 1.0f, 0.003f);
    EXPECT_NEAR(image.GetPixel(15, 11).a, 0.5f, 0.003f);
    EXPECT_NEAR(image.GetPixel(12, 14).a, 0.25f, 0.003f);
    EXPECT_NEAR(AlphaSum(image), 5.0 * 4.25, 0.05);
    // Negative sizes mean the same rectangle.
    engine::Image other(32, 32);
    ImagePainter(other).FillRect({15.5f, 14.25f, -5.0f, -4.25f}, Color::White());
    EXPECT_NEAR(AlphaSum(other), 5.0 * 4.25, 0.05);
}

TEST(ImagePainter, RoundedRectAndEllipseAreas) {
    engine::Image image(128, 96);
    ImagePainter painter(image);
    painter.FillRoundedRect({10, 10, 60, 40}, 10, Color::White());
    // Rounding removes (4 - pi) * r * r from the four corners together, about 86 of the 2400
    // pixels here.
    EXPECT_NEAR(AlphaSum(image), 60.0 * 40 - (4 - engine::kPi) * 100, 3.0);
    EXPECT_EQ(image.GetPixel(10, 10).a, 0.0f);  // the corner is cut
    EXPECT_EQ(image.GetPixel(40, 10).a, 1.0f);  // the straight edge is not

    engine::Image ellipse(128, 96);
    ImagePainter(ellipse).FillEllipse({64, 48}, {40, 15}, 30.0f, Color::White());
    EXPECT_NEAR(AlphaSum(ellipse), engine::kPi * 40 * 15, 3.0);
    // Turned 30 degrees (clockwise on screen, y down): the far end lies down-right.
    EXPECT_EQ(ellipse.GetPixel(64 + 30, 48 + 17).a, 1.0f);
    // The offset (30, 17) is 34.5 px long at about 30 degrees, inside the 40 px half axis. Its
    // mirror image lies about 60 degrees off that axis, where the ellipse reaches only some 17 px,
    // so a turn in the wrong direction fails both checks.
    EXPECT_EQ(ellipse.GetPixel(64 + 30, 48 - 17).a, 0.0f);
}

TEST(ImagePainter, SelfCrossingStarFollowsTheFillRule) {
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        const float a = (-90.0f + 144.0f * i) * engine::kDeg2Rad;
        // Steps of 144 degrees visit every second corner of a pentagon, starting at the top. The
        // outline goes round the centre twice: non-zero winding fills it, even-odd leaves it
        // empty.
        star.push_back({50 + 40 * std::cos(a), 50 + 40 * std::sin(a)});
    }
    engine::Image nonZero(100, 100), evenOdd(100, 100);
    ImagePainter(nonZero).FillPolygon(star, Color::White(), engine::FillRule::NonZero);
    ImagePainter(evenOdd).FillPolygon(star, Color::White(), engine::FillRule::EvenOdd);
    EXPECT_EQ(nonZero.GetPixel(50, 52).a, 1.0f);
    EXPECT_EQ(evenOdd.GetPixel(50, 52).a, 0.0f);
    EXPECT_EQ(evenOdd.GetPixel(50, 14).a, 1.0f);  // a point of the star
}

TEST(ImagePainter, PathHolesByOppositeWinding) {
    // The inner square runs the other way round, so the windings inside it add up to 1 - 1 = 0.
    // With the same direction they would add up to 2, and non-zero winding would fill the hole.
    const std::vector<std::vector<Vec2>> ring = {{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                                                 {{30, 30}, {30, 70}, {70, 70}, {70, 30}}};
    engine::Image image(100, 100);
    ImagePainter(image).FillPath(ring, Color::White());
    EXPECT_EQ(image.GetPixel(50, 50).a, 0.0f);
    EXPECT_EQ(image.GetPixel(20, 50).a, 1.0f);
    EXPECT_NEAR(AlphaSum(image), 80.0 * 80 - 40 * 40, 1.0);
}

TEST(ImagePainter, ShapesCrossingTheImageEdgeKeepTheirInsidePart) {
    engine::Image image(40, 40);
    ImagePainter painter(image);
    // A diamond whose left and top points lie far outside.
    painter.FillPolygon(std::vector<Vec2>{{-100, 20}, {20, -100}, {35, 20}, {20, 35}},
                        Color::White());
    // Catches clipping that merely moves far points to the border. The edge from (20, 35) would
    // then end at (0, 20) and cut through this pixel, while the true edge crosses x = 0 at y =
    // 32.5.
    EXPECT_EQ(image.GetPixel(0, 20).a, 1.0f);
    EXPECT_EQ(image.GetPixel(10, 10).a, 1.0f);
    EXPECT_EQ(image.GetPixel(38, 38).a, 0.0f);
    // Clipped drawing stays inside the clip.
    engine::Image clipped(40, 40);
    ImagePainter clipPainter(clipped);
    clipPainter.SetClip({10, 10, 10, 10});
    clipPainter.FillCircle({20, 20}, 30, Color::White());
    // The farthest clip corner is about 14 px from the centre, well within the radius of 30, so
    // all 10 * 10 pixels are full.
    EXPECT_NEAR(AlphaSum(clipped), 100.0, 0.01);
}

TEST(ImagePainter, StrokesHaveRoundCapsAndCoverJoinsOnce) {
    engine::Image image(64, 40);
    ImagePainter painter(image);
    painter.StrokeLine({10, 20}, {50, 20}, 4.0f, Color::White());
    // The body is 40 * 4, and the two half-round caps make one full circle of radius 2.
    EXPECT_NEAR(AlphaSum(image), 40.0 * 4 + engine::kPi * 4, 4.0);
    EXPECT_GT(image.GetPixel(8, 20).a, 0.5f);  // the cap reaches past the end
    EXPECT_EQ(image.GetPixel(8, 17).a, 0.0f);  // but is round, not square
    EXPECT_EQ(image.GetPixel(30, 20).a, 1.0f);

    // Translucent zig-zag: where segments overlap at a joint the ink is laid once.
    engine::Image zig(64, 64);
    const std::vector<Vec2> points = {{10, 50}, {30, 10}, {50, 50}};
    ImagePainter(zig).StrokePolyline(points, 6.0f, Color{1, 1, 1, 0.5f});
    // This pixel lies within 3 px of both segments. Painting them one after the other would give
    // 0.5 + 0.5 * 0.5 = 0.75 here.
    EXPECT_NEAR(zig.GetPixel(30, 12).a, 0.5f, 0.01f);
    EXPECT_NEAR(zig.GetPixel(20, 30).a, 0.5f, 0.01f);
    // Hairlines fade instead of vanishing.
    engine::Image hair(32, 32);
    ImagePainter(hair).StrokeLine({2, 16.5f}, {30, 16.5f}, 0.25f, Color::White());
    EXPECT_NEAR(AlphaSum(hair), 28 * 0.25, 1.0);
}

TEST(ImagePainter, RingHasAHole) {
    engine::Image image(64, 64);
    ImagePainter(image).StrokeCircle({32, 32}, 20, 4, Color::White());
    EXPECT_EQ(image.GetPixel(32, 32).a, 0.0f);
    EXPECT_EQ(image.GetPixel(32, 12).a, 1.0f);
    // Width is centred on the radius: the band runs from 18 to 22, and pi * (22 * 22 - 18 * 18)
    // equals 2 * pi * 20 * 4.
    EXPECT_NEAR(AlphaSum(image), 2 * engine::kPi * 20 * 4, 6.0);
}

TEST(ImagePainter, BlendsSourceOverWithStraightAlpha) {
    engine::Image image(4, 1);
    image.SetPixel(0, 0, Color{0, 0, 1, 1});
    image.SetPixel(1, 0, Color::Clear());
    image.SetPixel(2, 0, Color{0, 0, 1, 0.5f});
    ImagePainter(image).FillRect({0, 0, 3, 1}, Color{1, 0, 0, 0.5f});
    const auto expect = [&](int x, Color c) {
        const Color p = image.GetPixel(x, 0);
        EXPECT_NEAR(p.r, c.r, 0.01f) << x;
        EXPECT_NEAR(p.g, c.g, 0.01f) << x;
        EXPECT_NEAR(p.b, c.b, 0.01f) << x;
        EXPECT_NEAR(p.a, c.a, 0.01f) << x;
    };
    expect(0, {0.5f, 0, 0.5f, 1});
    expect(1, {1, 0, 0, 0.5f});  // over nothing the colour stays pure
    // Alpha is 0.5 + 0.5 * 0.5 = 0.75. Red contributes 0.5 and blue 0.25, and dividing by that
    // alpha gives 2/3 and 1/3; without the division the stored colour would be too dark.
    expect(2, {2.0f / 3, 0, 1.0f / 3, 0.75f});
    expect(3, Color::Clear());
}

TEST(ImagePainter, GradientsRunBetweenTheirEnds) {
    engine::Image image(16, 100);
    ImagePainter painter(image);
    painter.FillRect({0, 0, 16, 100}, Paint::Vertical(0, 100, Color::Black(), Color::White()));
    // Gradients are taken at pixel centres, so row 0 is at 0.5 / 100 and row 99 at 99.5 / 100.
    EXPECT_NEAR(image.GetPixel(8, 0).r, 0.005f, 0.01f);
    EXPECT_NEAR(image.GetPixel(8, 99).r, 0.995f, 0.01f);
    float previous = -1;
    for (int y = 0; y < 100; y += 10) {
        float mean = 0;
        for (int x = 0; x < 16; ++x) mean += image.GetPixel(x, y).r / 16;
        EXPECT_GT(mean, previous);
        EXPECT_NEAR(mean, (y + 0.5f) / 100.0f, 0.01f);
        previous = mean;
    }
    engine::Image radial(64, 64);
    ImagePainter(radial).FillCircle(
        {32, 32}, 30,
        Paint::Radial({32, 32}, 30, engine::Gradient(Color{1, 0, 0, 1}, Color{0, 0, 1, 1})));
    EXPECT_GT(radial.GetPixel(32, 32).r, 0.95f);
    EXPECT_GT(radial.GetPixel(32, 4).b, 0.85f);
    // A fade to transparent keeps its colour, not grey.
    const engine::Gradient fade({{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 0, 0}}});
    // Mixing the channels plainly would give red 0.5. The clear end has no weight in the colour,
    // only in the alpha.
    EXPECT_NEAR(fade.Evaluate(0.5f).r, 1.0f, 1e-5f);
    EXPECT_NEAR(fade.Evaluate(0.5f).a, 0.5f, 1e-5f);
}

TEST(ValueNoise, IsSeededSmoothAndInRange) {
    const engine::ValueNoise a(7), b(7), c(8);
    float maxStep = 0, minValue = 1, maxValue = 0;
    float differs = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = i * 0.01f, y = i * 0.003f;
        const float v = a.Fractal(x, y);
        EXPECT_EQ(v, b.Fractal(x, y));
        differs = std::max(differs, std::fabs(v - c.Fractal(x, y)));
        minValue = std::min(minValue, v);
        maxValue = std::max(maxValue, v);
        // Smoothness is measured on Sample over a step of 0.01, so the limit of 0.05 allows a
        // slope of 5 per unit.
        maxStep = std::max(maxStep, std::fabs(a.Sample(x + 0.01f, y) - a.Sample(x, y)));
    }
    EXPECT_GE(minValue, 0.0f);
    EXPECT_LE(maxValue, 1.0f);
    EXPECT_GT(maxValue - minValue, 0.3f);
    EXPECT_GT(differs, 0.1f);
    EXPECT_LT(maxStep, 0.05f);
    // The row form gives the same values.
    std::vector<float> row(50);
    // Starts below zero and crosses it at the tenth value, so cell lookup is tried on both sides
    // of the origin. The last argument must match the one given to Fractal below.
    a.FractalRow(-3.3f, 1.7f, 0.37f, 50, row.data(), 3);
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(row[i], a.Fractal(-3.3f + i * 0.37f, 1.7f, 3), 1e-5f);
}

TEST(ImagePainter, NoiseGrainKeepsTransparencyAndVariesColour) {
    engine::Image image(64, 64);
    ImagePainter painter(image);
    painter.FillRect({0, 0, 32, 64}, Color{0.5f, 0.5f, 0.5f, 1});
    painter.ApplyNoise(engine::ValueNoise(3), 8.0f, 0.4f);
    float lo = 1, hi = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            lo = std::min(lo, image.GetPixel(x, y).r);
            hi = std::max(hi, image.GetPixel(x, y).r);
        }
        EXPECT_EQ(image.GetPixel(40, y).a, 0.0f);
    }
    EXPECT_GT(hi - lo, 0.15f);
    // The strength of 0.4 bounds the whole spread from darkest to lightest, with 0.01 left for
    // rounding.
    EXPECT_LT(hi - lo, 0.41f);
}

TEST(ImagePainter, DrawImageScalesWithFiltering) {
    engine::Image src(2, 1);
    src.SetPixel(0, 0, Color{1, 0, 0, 1});
    src.SetPixel(1, 0, Color{0, 0, 1, 0});  // transparent: must not darken the red
    engine::Image dst(8, 4);
    ImagePainter(dst).DrawImage(src, engine::Rect{0, 0, 8, 4});
    EXPECT_EQ(dst.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    // Each source pixel becomes four wide. The centre at 4.5 maps to 4.5 / 4 - 0.5 = 0.625 of the
    // way to the clear pixel, so alpha is near 0.375 while red stays full.
    const Color mid = dst.GetPixel(4, 2);
    EXPECT_NEAR(mid.r, 1.0f, 0.01f);
    EXPECT_GT(mid.a, 0.2f);
    EXPECT_LT(mid.a, 0.8f);
    EXPECT_EQ(dst.GetPixel(7, 0).a, 0.0f);
}

TEST(ImagePainter, BrokenInputDrawsNothingAndDoesNotCrash) {
    engine::Image image(16, 16);
    ImagePainter painter(image);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    painter.FillPolygon(std::vector<Vec2>{{0, 0}, {nan, 4}, {8, 8}}, Color::White());
    painter.FillCircle({nan, 3}, 4, Color::White());
    painter.FillCircle({3, 3}, inf, Color::White());
    painter.FillRect({nan, 0, 4, 4}, Color::White());
    painter.StrokeLine({0, 0}, {inf, 4}, 2, Color::White());
    painter.StrokeLine({0, 0}, {4, 4}, nan, Color::White());
    painter.FillRoundedRect({0, 0, 4, 4}, nan, Color{nan, 0, 0, 1});
    painter.FillEllipse({8, 8}, {0, 5}, 0, Color::White());
    painter.FillPolygon(std::vector<Vec2>{{0, 0}, {4, 4}}, Color::White());
    painter.ApplyNoise(engine::ValueNoise(1), 0, 1);
    // The rounded rect covers at most 4 * 4 = 16. All the calls share one image, so ink from
    // another shape pushes the sum over the limit, and a NaN sum fails the comparison too.
    EXPECT_LT(AlphaSum(image), 16.5);  // only the rounded rect with its broken colour drew
    // Far-off but finite shapes are cut, not overflowed.
    engine::Image big(16, 16);
    ImagePainter(big).FillPolygon(std::vector<Vec2>{{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}},
                                  Color::White());
    EXPECT_EQ(big.GetPixel(8, 8).a, 1.0f);
}

}  // namespace
