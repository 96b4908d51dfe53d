#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/display_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_screen.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Key;
using engine::Vec2;

// A menu of three buttons in a column and a slider beside the middle one, on a screen, and a
// panel that can open over it.
struct Menu {
    uitest::UiFixture f;
    engine::Canvas* canvas;
    engine::UiScreen* screen;
    engine::Button* top;
    engine::Button* middle;
    engine::Button* bottom;
    engine::Slider* slider;
    engine::UiScreen* panel;
    engine::Button* panelButton;
    std::vector<std::string> clicks;
    int backs = 0, panelBacks = 0;

    engine::Button& MakeButton(engine::Component& parent, const std::string& name, Vec2 at) {
        auto& image = f.MakeImage(name, parent, at, {200, 60});
        auto& button = image.gameObject().AddComponent<engine::Button>();
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    Menu() {
        canvas = &f.MakeCanvas("Menu", 10);
        screen = &canvas->gameObject().AddComponent<engine::UiScreen>();
        screen->back = [this] { ++backs; };
        top = &MakeButton(*canvas, "Top", {0, 120});
        middle = &MakeButton(*canvas, "Middle", {0, 0});
        bottom = &MakeButton(*canvas, "Bottom", {0, -120});
        auto& track = f.MakeImage("Slider", *canvas, {350, 0}, {300, 40});
        slider = &track.gameObject().AddComponent<engine::Slider>();
        slider->minValue = 0;
        slider->maxValue = 4;
        slider->wholeNumbers = true;
        // The panel covers the middle of the screen when open.
        auto& cover = f.MakeImage("Panel", *canvas, {}, {1280, 200});
        panel = &cover.gameObject().AddComponent<engine::UiScreen>();
        panel->back = [this] { ++panelBacks; };
        panelButton = &MakeButton(cover, "Panel Button", {0, 0});
        cover.gameObject().SetActive(false);
        f.Frame();
    }

    void Key(engine::Key key) {
        f.host.input.QueueKey(key, true);
        f.Frame();
        f.host.input.QueueKey(key, false);
        f.Frame();
    }
    engine::Selectable* focused() { return f.ui->navigation().focused(); }
};

TEST(UiKeyboardNavigation, TabWalksTheControlsInOrderAndShiftTabGoesBack) {
    Menu m;
    EXPECT_EQ(m.focused(), nullptr);
    m.Key(Key::Tab);
    EXPECT_EQ(m.focused(), m.top);
    EXPECT_TRUE(m.f.ui->navigation().isFocusVisible());
    m.Key(Key::Tab);
    EXPECT_EQ(m.focused(), m.middle);
    m.Key(Key::Tab);
    m.Key(Key::Tab);
    EXPECT_EQ(m.focused(), m.slider);
    m.Key(Key::Tab);  // wraps
    EXPECT_EQ(m.focused(), m.top);
    m.f.host.input.QueueKey(Key::LeftShift, true);
    m.Key(Key::Tab);
    EXPECT_EQ(m.focused(), m.slider);
}

TEST(UiKeyboardNavigation, ArrowsMoveToTheNearestControlThatWayAndSlidersTakeLeftAndRight) {
    Menu m;
    m.Key(Key::Down);  // the first arrow only shows the focus
    EXPECT_EQ(m.focused(), m.top);
    m.Key(Key::Down);
    EXPECT_EQ(m.focused(), m.middle);
    m.Key(Key::Right);
    EXPECT_EQ(m.focused(), m.slider);
    m.Key(Key::Right);
    m.Key(Key::Right);
    EXPECT_FLOAT_EQ(m.slider->value(), 2.0f);
    m.Key(Key::Left);
    EXPECT_FLOAT_EQ(m.slider->value(), 1.0f);
    m.Key(Key::Up);  // nothing above the slider but the top button, up and to the left
    EXPECT_EQ(m.focused(), m.top);
    m.Key(Key::Up);  // nothing further: stays
    EXPECT_EQ(m.focused(), m.top);
}

TEST(UiKeyboardNavigation, EnterActivatesOnlyAVisibleFocus) {
    Menu m;
    m.Key(Key::Return);
    EXPECT_TRUE(m.clicks.empty());
    m.Key(Key::Tab);
    m.Key(Key::Tab);
    m.Key(Key::Return);
    EXPECT_EQ(m.clicks, (std::vector<std::string>{"Middle"}));
    // A press of the pointer hides the ring; Enter then does nothing until a key shows it again.
    m.f.Tap({20, 20});
    m.Key(Key::Return);
    EXPECT_EQ(m.clicks.size(), 1u);
}

TEST(UiKeyboardNavigation, AnOpenPanelTakesTheKeysAndControlsItCoversAreNotOffered) {
    Menu m;
    m.panel->gameObject().SetActive(true);
    m.f.Frame();
    m.Key(Key::Tab);
    EXPECT_EQ(m.focused(), m.panelButton);
    m.Key(Key::Tab);  // the panel's only control
    EXPECT_EQ(m.focused(), m.panelButton);
    m.Key(Key::Escape);
    EXPECT_EQ(m.panelBacks, 1);
    EXPECT_EQ(m.backs, 0);
    m.panel->gameObject().SetActive(false);
    m.f.Frame();
    // Back on the menu: the middle row was under the panel and is offered again.
    for (int i = 0; i < 2; ++i) m.Key(Key::Tab);
    EXPECT_EQ(m.focused(), m.middle);
    m.Key(Key::Escape);
    EXPECT_EQ(m.backs, 1);
}

TEST(UiKeyboardNavigation, KeysActedOnAreConsumedAndOthersAreLeftToTheGame) {
    Menu m;
    m.f.host.input.QueueKey(Key::Escape, true);
    m.f.Frame();
    EXPECT_EQ(m.backs, 1);
    EXPECT_FALSE(m.f.host.input.GetKeyDown(Key::Escape));
    m.f.host.input.QueueKey(Key::Escape, false);
    m.f.Frame();
    // Without a screen nothing is taken.
    m.screen->SetEnabled(false);
    m.f.host.input.QueueKey(Key::Escape, true);
    m.f.Frame();
    EXPECT_TRUE(m.f.host.input.GetKeyDown(Key::Escape));
    EXPECT_EQ(m.backs, 1);
}

TEST(UiKeyboardNavigation, F11AsksForFullScreenAndBack) {
    Menu m;
    auto& display = m.f.host.AddService(std::make_unique<engine::DisplaySettings>());
    m.Key(Key::F11);
    EXPECT_TRUE(display.fullScreen);
    m.Key(Key::F11);
    EXPECT_FALSE(display.fullScreen);
}

TEST(UiKeyboardNavigation, TheRingIsDrawnAroundTheFocusedControl) {
    Menu m;
    m.Key(Key::Tab);
    m.f.Draw();
    // The top button spans x 540-740, y 450-510 on screen; the ring lies just outside it.
    const auto ring = m.f.backend.AtScreen(640, 514);
    EXPECT_GT(ring.r, 0.9f);
    EXPECT_GT(ring.g, 0.7f);
    EXPECT_LT(ring.b, 0.5f);
}

}  // namespace
