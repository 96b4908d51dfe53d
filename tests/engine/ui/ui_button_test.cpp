/*
 * Drives buttons, toggles and a recording handler with simulated pointer input and checks the
 * clicks, tints and events that come out. ButtonScene builds a labelled button on the fixture's
 * host; pointer events are queued on the host's input and handled when a frame runs, so the tests
 * alternate input with frames. Fades are checked by running enough 1/60-second frames for them to
 * end. The last two tests leave appearance aside: one follows a press dragged off its target, the
 * other shows that click events are kept apart by host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/click_events.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

// The fixture's default screen is 1280 x 720 and the button is 200 x 80 at its centre, so it
// covers x 540-740 and y 320-400. Changing either size moves these points off their marks:
// kOverEdge is five units inside the right and top edges.
constexpr Vec2 kOver{640, 360};      // the button's centre
constexpr Vec2 kOverEdge{735, 395};  // inside, near the top-right corner
constexpr Vec2 kOutside{100, 100};

// The click handler captures this, so a scene must stay where it was built and not be copied or
// moved.
struct ButtonScene {
    uitest::UiFixture f;
    engine::Canvas* canvas;
    engine::UiImage* image;
    engine::Button* button;
    engine::Text* label;
    int clicks = 0;

    ButtonScene() {
        canvas = &f.MakeCanvas("Canvas", 0);
        image = &f.MakeImage("Button", *canvas, {}, {200, 80});
        button = &image->gameObject().AddComponent<engine::Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        auto& labelObject = engine::CreateUiObject(f.host, "Label", &image->transform());
        labelObject.GetComponent<engine::RectTransform>()->StretchToParent();
        label = &labelObject.AddComponent<engine::Text>();
        label->text = "Play";
        label->raycastTarget = true;  // a child graphic hit first must still click its button
    }
    // The veil gets a canvas of its own because sortingOrder is set per canvas: against the
    // button's 0, the orders 100 and 32766 put it on top and -5 puts it beneath.
    engine::UiImage& AddVeil(int sortingOrder) {
        auto& veilCanvas = f.MakeCanvas("VeilCanvas", sortingOrder);
        return f.MakeFullScreenImage("Veil", veilCanvas, Color{0, 0, 0, 0.5f});
    }
};

// One action of a click case. Act ignores at, calls act, which must then be set, and runs no
// frame, so its change is first met in the frame of the step after it. The other kinds use at and
// run one frame.
struct Step {
    enum Kind { Press, Release, Move, TapInOneFrame, Act } kind;
    Vec2 at{};
    std::function<void(ButtonScene&)> act{};  // for Act: changes the scene between frames
};

// setup is called for each case, and calling an empty std::function throws, so a case with nothing
// to change passes the none lambda.
struct ClickCase {
    const char* name;
    std::function<void(ButtonScene&)> setup;
    std::vector<Step> steps;
    int expectedClicks;
};

TEST(Button, ClicksOnlyOnPressAndReleaseOverIt) {
    const auto none = [](ButtonScene&) {};
    const ClickCase cases[] = {
        {"press and release over it", none, {{Step::Press, kOver}, {Step::Release, kOverEdge}}, 1},
        {"released elsewhere",
         none,
         {{Step::Press, kOver}, {Step::Move, kOutside}, {Step::Release, kOutside}},
         0},
        {"dragged off and back",
         none,
         {{Step::Press, kOver},
          {Step::Move, kOutside},
          {Step::Move, kOver},
          {Step::Release, kOver}},
         1},
        {"pressed elsewhere, released over it",
         none,
         {{Step::Press, kOutside}, {Step::Move, kOver}, {Step::Release, kOver}},
         0},
        {"press and release in one frame", none, {{Step::TapInOneFrame, kOver}}, 1},
        {"label takes no rays",
         [](ButtonScene& s) { s.label->raycastTarget = false; },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         1},
        {"covered by a full-screen veil",
         [](ButtonScene& s) { s.AddVeil(32766); },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         0},
        {"veil that takes no rays",
         [](ButtonScene& s) { s.AddVeil(32766).raycastTarget = false; },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         1},
        {"veil below it",
         [](ButtonScene& s) { s.AddVeil(-5); },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         1},
        {"veil appears between press and release",
         none,
         {{Step::Press, kOver},
          {Step::Act, {}, [](ButtonScene& s) { s.AddVeil(100); }},
          {Step::Release, kOver}},
         0},
        {"not interactable",
         [](ButtonScene& s) { s.button->interactable = false; },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         0},
        {"canvas group not interactable",
         [](ButtonScene& s) {
             // The group sits on the button's parent canvas while the button's own interactable is
             // left alone, so the click has to be stopped by way of an ancestor.
             s.canvas->gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
         },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         0},
        {"button component disabled",
         [](ButtonScene& s) { s.button->SetEnabled(false); },
         {{Step::Press, kOver}, {Step::Release, kOver}},
         0},
        {"two clicks",
         none,
         {{Step::Press, kOver}, {Step::Release, kOver}, {Step::TapInOneFrame, kOver}},
         2},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        c.setup(s);
        s.f.Frame();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Press:
                    s.f.Press(step.at);
                    break;
                case Step::Release:
                    s.f.Release(step.at);
                    break;
                case Step::Move:
                    s.f.Move(step.at);
                    break;
                case Step::TapInOneFrame:
                    // Both changes are queued before a single frame, so the UI meets press and
                    // release together; the fixture's Press and Release would give each its own
                    // frame.
                    s.f.host.input.QueuePointerButton(step.at, true);
                    s.f.host.input.QueuePointerButton(step.at, false);
                    s.f.Frame();
                    break;
                case Step::Act:
                    step.act(s);
                    break;
            }
        }
        EXPECT_EQ(s.clicks, c.expectedClicks);
    }
}

TEST(Button, TintsItsGraphicByStateOverRealTime) {
    ButtonScene s;
    s.label->raycastTarget = false;
    s.f.Frame();
    const engine::ColorBlock& colors = s.button->colors;
    EXPECT_EQ(s.image->tint(), colors.normalColor);

    // Menus fade even while the game is paused.
    s.f.host.time.timeScale = 0.0f;
    // Move runs one frame and the loop eight more, 9/60 = 0.15 s of real time. The fade has to be
    // over by then, since the tint is compared exactly. With timeScale at 0, a fade run on scaled
    // time would not have moved.
    s.f.Move(kOver);
    EXPECT_EQ(s.button->currentState(), engine::SelectionState::Highlighted);
    for (int i = 0; i < 8; ++i) s.f.Frame();
    EXPECT_EQ(s.image->tint(), colors.highlightedColor);

    // Press runs a single frame, so the tint read below is caught 1/60 s into the fade. The strict
    // comparisons need a fade that lasts longer than that.
    s.f.Press(kOver);
    EXPECT_EQ(s.button->currentState(), engine::SelectionState::Pressed);
    // Halfway through the fade, the colour is between the two.
    const Color mid = s.image->tint();
    EXPECT_LT(mid.r, colors.highlightedColor.r);
    EXPECT_GT(mid.r, colors.pressedColor.r);
    for (int i = 0; i < 8; ++i) s.f.Frame();
    EXPECT_EQ(s.image->tint(), colors.pressedColor);

    // Dragged off while held: no longer shown pressed.
    s.f.Move(kOutside);
    EXPECT_EQ(s.button->currentState(), engine::SelectionState::Normal);
    s.f.Release(kOutside);

    s.button->interactable = false;
    for (int i = 0; i < 8; ++i) s.f.Frame();
    EXPECT_EQ(s.button->currentState(), engine::SelectionState::Disabled);
    EXPECT_EQ(s.image->tint(), colors.disabledColor);

    // Drawn colour = colour x tint x group alpha.
    s.image->color = {1, 0.5f, 1, 1};
    // There is no CanvasGroup here, so the group factor is 1. Green comes out as 0.5 x
    // disabledColor.g, and alpha, being 1 in the image's own colour, as disabledColor.a.
    s.f.Draw();
    ASSERT_FALSE(s.f.backend.calls.empty());
    const Color drawn = s.f.backend.calls.front().vertices.front().color;
    EXPECT_NEAR(drawn.g, 0.5f * colors.disabledColor.g, 1e-5f);
    EXPECT_NEAR(drawn.a, colors.disabledColor.a, 1e-5f);
}

TEST(Toggle, ClickFlipsItRaisesTheNewValueAndFadesTheMark) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& box = f.MakeImage("Box", canvas, {}, {40, 40});
    auto& mark = f.MakeImage("Mark", box, {}, {30, 30});
    // The mark lies over the middle of the box, just where the taps land; without rays it lets
    // them reach the box, which holds the toggle.
    mark.raycastTarget = false;
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> raised;
    toggle.onValueChanged.Subscribe([&](bool on) { raised.push_back(on); });
    f.Frame();
    ASSERT_TRUE(toggle.isOn());
    EXPECT_EQ(mark.tint().a, 1.0f);

    f.Tap(kOver);
    EXPECT_FALSE(toggle.isOn());
    for (int i = 0; i < 10; ++i) f.Frame();
    EXPECT_EQ(mark.tint().a, 0.0f);
    f.Tap(kOver);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    // The tap before this turned the mark on. No frame runs before the check, so the silent setter
    // has to put the alpha at 0 at once instead of starting a fade.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(mark.tint().a, 0.0f);
    toggle.SetIsOn(false);  // unchanged: no event
    EXPECT_EQ(raised.size(), 2u);
    f.Tap(kOutside);
    EXPECT_FALSE(toggle.isOn());
}

// Records what the UI service sends it.
class Recorder : public engine::Component, public engine::PointerHandler {
public:
    std::vector<std::string> events;
    void OnPointerEnter(const engine::PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
    // Each drag overwrites both fields, so after a gesture they hold the values of its last drag.
    void OnDrag(const engine::PointerEventData& e) override {
        events.push_back("drag");
        lastDelta = e.delta;
        pressPosition = e.pressPosition;
    }
    Vec2 lastDelta{};
    Vec2 pressPosition{};
};

TEST(UiService, PressGoesToWhereItBeganUntilReleased) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& pad = f.MakeImage("Pad", canvas, {}, {200, 200});
    auto& recorder = pad.gameObject().AddComponent<Recorder>();
    f.Frame();
    f.Move(kOver);
    f.Press(kOver);
    // The pad covers x 540-740 and y 260-460, so (670, 370) is still on it and gives a plain drag.
    // The move to (100, 100) leaves it: exit comes first, then another drag, because the press
    // still belongs to the pad. The release out there gives up without a click.
    f.Move(kOver + Vec2{30, 10});
    f.Move(kOutside);
    f.Release(kOutside);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"enter", "down", "drag", "exit", "drag", "up"}));
    EXPECT_EQ(recorder.pressPosition, kOver);
    // From (670, 370) to (100, 100) is (-570, -270): the delta runs from the previous pointer
    // position, not from the press.
    EXPECT_EQ(recorder.lastDelta, kOutside - (kOver + Vec2{30, 10}));
    EXPECT_FALSE(f.ui->IsPointerOverUI());
    f.Move(kOver);
    EXPECT_TRUE(f.ui->IsPointerOverUI());
}

// Each host hears its own controls only: two games in one process do not see each other's clicks.
TEST(ClickEvents, AHostHearsOnlyItsOwnControls) {
    ButtonScene first;
    ButtonScene second;
    std::vector<std::string> heardFirst, heardSecond;
    engine::ClickEvents::Of(first.f.host).clicked.Subscribe([&](const engine::Selectable& c) {
        heardFirst.push_back(c.gameObject().name());
    });
    engine::ClickEvents::Of(second.f.host).clicked.Subscribe([&](const engine::Selectable& c) {
        heardSecond.push_back(c.gameObject().name());
    });
    // The toggle joins the object named Button, so a click on it is reported under that name too.
    auto& toggle = second.image->gameObject().AddComponent<engine::Toggle>();
    first.f.Frame();
    second.f.Frame();

    first.f.Press(kOver);
    first.f.Release(kOver);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(heardFirst, std::vector<std::string>{"Button"});
    EXPECT_TRUE(heardSecond.empty());

    // The handler is called directly with default event data, so neither input nor a frame is
    // involved; the event still has to go out through the toggle's own host.
    toggle.OnPointerClick({});
    EXPECT_EQ(heardSecond, std::vector<std::string>{"Button"});
    EXPECT_EQ(heardFirst.size(), 1u);
}

}  // namespace
