/*
 * Drives a slider with simulated pointer input, direct value calls and arrow moves, and checks
 * both the value and the change events. Each test builds its own SliderScene, which runs one frame
 * before any input arrives. Events collect in the scene's list in the order they are raised, so a
 * missing, repeated or misplaced one fails the comparison.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Vec2;

// A 400-unit slider across the middle of a 1280 x 720 screen: x 440 to 840.
struct SliderScene {
    uitest::UiFixture f;
    engine::Slider* slider;
    std::vector<float> changes;

    explicit SliderScene(float min = 0, float max = 10, bool whole = false) {
        auto& canvas = f.MakeCanvas("Canvas");
        auto& image = f.MakeImage("Slider", canvas, {}, {400, 40});
        slider = &image.gameObject().AddComponent<engine::Slider>();
        slider->minValue = min;
        slider->maxValue = max;
        slider->wholeNumbers = whole;
        // The callback holds a pointer to this scene, so a scene must not be copied or moved once
        // built.
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        f.Frame();
    }
};

TEST(UiSlider, PressAndDragSetTheValueAlongTheTrack) {
    SliderScene s;
    s.f.Press({540, 360});  // a quarter of the way
    EXPECT_NEAR(s.slider->value(), 2.5f, 1e-4f);
    s.f.Move({740, 360});
    EXPECT_NEAR(s.slider->value(), 7.5f, 1e-4f);
    s.f.Move({2000, 360});  // past the end: clamped
    EXPECT_FLOAT_EQ(s.slider->value(), 10.0f);
    s.f.Release({2000, 360});
    // Releasing where the last move ended adds no fourth event.
    EXPECT_EQ(s.changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST(UiSlider, WholeNumbersRoundAndRaiseOnlyOnChange) {
    SliderScene s(1, 3, true);
    s.slider->SetValue(2.4f);
    s.slider->SetValue(1.6f);  // rounds to 2 again: no event
    s.slider->SetValue(99);
    EXPECT_EQ(s.changes, (std::vector<float>{2.0f, 3.0f}));
    s.slider->SetValueWithoutNotify(1);
    EXPECT_EQ(s.changes.size(), 2u);
    EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
}

TEST(UiSlider, KeyboardStepsByTheStepSizeAndIgnoresVerticalArrows) {
    SliderScene s(0, 2, false);
    EXPECT_TRUE(s.slider->OnMove(engine::MoveDirection::Right));
    EXPECT_NEAR(s.slider->value(), 0.2f, 1e-5f);  // a tenth of the range
    s.slider->keyboardStep = 0.5f;
    EXPECT_TRUE(s.slider->OnMove(engine::MoveDirection::Left));
    // 0.2 less a step of 0.5 would be -0.3, so the value stops at the minimum, 0.
    EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
    EXPECT_FALSE(s.slider->OnMove(engine::MoveDirection::Up));
    s.slider->interactable = false;
    EXPECT_FALSE(s.slider->OnMove(engine::MoveDirection::Right));
    EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
}

TEST(UiSlider, NotANumberLeavesTheValueAlone) {
    SliderScene s;
    s.slider->SetValue(4);
    // NaN compares false with everything, so a plain range check would let it through.
    s.slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.slider->value(), 4.0f);
}

}  // namespace
