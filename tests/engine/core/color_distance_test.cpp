/*
 * Checks the conversion to OKLab against known colours, then the distance built on it. The
 * conversion is tested on greys, where both colour axes must vanish, and on the three primaries.
 * The distance is tested for symmetry, its scale, and its handling of alpha and of channels beyond
 * 0 to 1.
 */
#include "engine/core/color_distance.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::PerceivedDistance;
using engine::ToOkLab;

TEST(ColorDistance, OkLabOfBlackWhiteAndAGreyHasNoHueAndLightnessFromZeroToOne) {
    const engine::OkLab black = ToOkLab(Color::Black());
    const engine::OkLab white = ToOkLab(Color::White());
    const engine::OkLab grey = ToOkLab({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(black.L, 0.0f, 1e-4f);
    EXPECT_NEAR(white.L, 1.0f, 1e-3f);
    for (const engine::OkLab& c : {black, white, grey}) {
        EXPECT_NEAR(c.a, 0.0f, 1e-3f);
        EXPECT_NEAR(c.b, 0.0f, 1e-3f);
    }
    // sRGB 0.5 is far darker than half the light: OKLab puts it at about 0.6.
    EXPECT_NEAR(grey.L, 0.598f, 0.002f);
}

TEST(ColorDistance, MatchesTheReferenceValuesOfThePrimaries) {
    // Ottosson's published OKLab values of sRGB red, green and blue.
    const engine::OkLab red = ToOkLab({1, 0, 0, 1});
    const engine::OkLab green = ToOkLab({0, 1, 0, 1});
    const engine::OkLab blue = ToOkLab({0, 0, 1, 1});
    EXPECT_NEAR(red.L, 0.6280f, 1e-3f);
    EXPECT_NEAR(red.a, 0.2249f, 1e-3f);
    EXPECT_NEAR(red.b, 0.1258f, 1e-3f);
    EXPECT_NEAR(green.L, 0.8664f, 1e-3f);
    EXPECT_NEAR(green.a, -0.2339f, 1e-3f);
    EXPECT_NEAR(green.b, 0.1795f, 1e-3f);
    EXPECT_NEAR(blue.L, 0.4520f, 1e-3f);
    EXPECT_NEAR(blue.a, -0.0325f, 1e-3f);
    EXPECT_NEAR(blue.b, -0.3115f, 1e-3f);
}

TEST(ColorDistance, IsZeroForOneColourSymmetricAndIgnoresAlpha) {
    const Color a{0.2f, 0.7f, 0.4f, 1.0f};
    const Color b{0.9f, 0.1f, 0.3f, 0.2f};
    EXPECT_FLOAT_EQ(PerceivedDistance(a, a), 0.0f);
    EXPECT_FLOAT_EQ(PerceivedDistance(a, b), PerceivedDistance(b, a));
    EXPECT_FLOAT_EQ(PerceivedDistance(b, {0.9f, 0.1f, 0.3f, 1.0f}), 0.0f);
    // Black to white spans the whole lightness axis, which sets the scale: 1 is that full step.
    EXPECT_NEAR(PerceivedDistance(Color::Black(), Color::White()), 1.0f, 1e-3f);
}

TEST(ColorDistance, ChannelsOutsideTheRangeCountAsTheirEdge) {
    // -1 counts as 0 and 2 as 1, so both arguments are pure green.
    EXPECT_FLOAT_EQ(PerceivedDistance({-1.0f, 2.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}), 0.0f);
}

}  // namespace
