/*
 * Checks what a curve yields at a given time, from a list of keys and an interpolation mode.
 * Scalar cases sit in one table: each row builds its own curve, samples it once and compares the
 * result with a value worked out by hand. Two separate tests cover value types that a float cannot
 * stand for: vectors and colours, which blend component by component, and sprites, which cannot be
 * blended and so fall back to stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/keyframe_curve.hpp"
#include "engine/render/sprite.hpp"

namespace {

using engine::Interpolation;
using engine::Keyframe;
using engine::KeyframeCurve;

// One row of the table. The text in what is used twice, as the failure message and, after its
// punctuation is replaced, as the test's name, so two rows must not share it.
struct CurveCase {
    const char* what;
    Interpolation interpolation;
    std::vector<Keyframe<float>> keys;
    float time;
    float expected;
};

class CurveTable : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, Evaluates) {
    const CurveCase& c = GetParam();
    const KeyframeCurve<float> curve(c.keys, c.interpolation);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// The spans last 1 and 2 seconds on purpose. At time 2 the curve is 1 second into a 2 second span,
// so 10 + 20 * 1/2 = 20; code that forgot to divide by the span's length would pass in the first
// span and fail here.
const std::vector<Keyframe<float>> kRamp{{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 30.0f}};

// The inner-key row follows from a cubic Hermite span with slope 0 at the first key and 1 at the
// inner one: halfway, 0.5 * 1 - 0.125 * 1 = 0.375, where plain smoothstep would give 0.5. Two keys
// at time 1 form a jump: at 0.5 the curve is still heading for the value 1, and from 1 on it reads
// 7.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveTable,
    testing::Values(
        CurveCase{"linear inside the first span", Interpolation::Linear, kRamp, 0.25f, 2.5f},
        CurveCase{"linear inside a longer span", Interpolation::Linear, kRamp, 2.0f, 20.0f},
        CurveCase{"linear on a key", Interpolation::Linear, kRamp, 1.0f, 10.0f},
        CurveCase{"before the first key holds it", Interpolation::Linear, kRamp, -1.0f, 0.0f},
        CurveCase{"after the last key holds it", Interpolation::Linear, kRamp, 9.0f, 30.0f},
        CurveCase{"constant holds until the next key", Interpolation::Constant, kRamp, 0.999f,
                  0.0f},
        CurveCase{"constant switches on the key", Interpolation::Constant, kRamp, 1.0f, 10.0f},
        // Two keys: an ease in and out (smoothstep), 0.15625 of the way at a quarter.
        CurveCase{"smooth eases out of the first key",
                  Interpolation::Smooth,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}},
                  0.25f,
                  0.15625f},
        CurveCase{
            "smooth is symmetric", Interpolation::Smooth, {{0.0f, 0.0f}, {1.0f, 1.0f}}, 0.5f, 0.5f},
        // An inner key on a straight line keeps its slope of 1: no stop at the key.
        CurveCase{"smooth passes an inner key",
                  Interpolation::Smooth,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}},
                  0.5f,
                  0.375f},
        CurveCase{"smooth meets every key",
                  Interpolation::Smooth,
                  {{0.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 2.0f}},
                  1.0f,
                  5.0f},
        CurveCase{"keys are put in time order",
                  Interpolation::Linear,
                  {{1.0f, 10.0f}, {0.0f, 0.0f}},
                  0.5f,
                  5.0f},
        CurveCase{"the later of two keys at one time wins from then",
                  Interpolation::Linear,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 7.0f}, {2.0f, 7.0f}},
                  1.0f,
                  7.0f},
        CurveCase{"and the earlier one is reached before it",
                  Interpolation::Linear,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 7.0f}, {2.0f, 7.0f}},
                  0.5f,
                  0.5f},
        CurveCase{"a key at no finite time is dropped",
                  Interpolation::Linear,
                  {{0.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 99.0f}, {1.0f, 1.0f}},
                  0.5f,
                  0.5f},
        CurveCase{"rotations blend as keyed, past a turn",
                  Interpolation::Linear,
                  {{0.0f, 0.0f}, {1.0f, 720.0f}},
                  0.75f,
                  540.0f}),
    [](const testing::TestParamInfo<CurveCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "linear
        // on a key" becomes linear_on_a_key. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(KeyframeCurve, VectorsAndColoursBlendPerComponent) {
    // The keys are 2 seconds apart, so 0.5 is a quarter of the way: {4, -2} / 4 = {1, -0.5}. These
    // are exact binary fractions, which is why the vector can be compared with EXPECT_EQ.
    const KeyframeCurve<engine::Vec2> position({{0.0f, {0, 0}}, {2.0f, {4, -2}}},
                                               Interpolation::Linear);
    EXPECT_EQ(position.Evaluate(0.5f), (engine::Vec2{1, -0.5f}));
    const KeyframeCurve<engine::Color> colour({{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}},
                                              Interpolation::Linear);
    const engine::Color half = colour.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 1.0f);
}

TEST(KeyframeCurve, SpritesAlwaysStepWhateverTheInterpolationAsked) {
    auto image = std::make_shared<engine::Image>(4, 4);
    // The two sprites are the left and right halves of one image, so they share the image and
    // differ by region alone.
    const engine::Sprite open = engine::Sprite::FromImageRegion(image, 0, 0, 2, 4);
    const engine::Sprite shut = engine::Sprite::FromImageRegion(image, 2, 0, 2, 4);
    const KeyframeCurve<engine::Sprite> eyes({{0.0f, open}, {0.5f, shut}}, Interpolation::Linear);
    // The curve replaces the requested Linear with Constant and reports the mode it really uses.
    // The samples at 0.49 and 0.5 then show the switch happening on the key.
    EXPECT_EQ(eyes.interpolation(), Interpolation::Constant);
    EXPECT_EQ(eyes.Evaluate(0.49f), open);
    EXPECT_EQ(eyes.Evaluate(0.5f), shut);
    EXPECT_EQ(eyes.Held(-1.0f), open);
}

}  // namespace
