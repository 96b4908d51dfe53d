#include "engine/ui/on_screen_joystick.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/ui/button.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::Vec2;

// A 1280x720 screen at one pixel per canvas unit, so the ring's radius is 90 pixels.
struct JoystickScene {
    uitest::UiFixture f;
    engine::Canvas* canvas;
    engine::OnScreenJoystick* joystick;

    JoystickScene() {
        canvas = &f.MakeCanvas("Controls");
        joystick = &engine::MakeOnScreenJoystick(f.host, canvas->transform());
        f.Frame();
    }
    bool RingShows() const { return joystick->background->gameObject().activeSelf(); }
};

TEST(OnScreenJoystick, TheRingAppearsUnderTheFingerAndGoesWhenItLifts) {
    JoystickScene s;
    EXPECT_FALSE(s.RingShows());
    s.f.Press({300, 200});
    EXPECT_TRUE(s.joystick->inUse());
    EXPECT_TRUE(s.RingShows());
    EXPECT_EQ(s.joystick->centreScreenPoint(), (Vec2{300, 200}));
    // The ring is drawn where it was pressed.
    const engine::Rect ring = s.joystick->background->screenRect();
    EXPECT_NEAR(ring.Center().x, 300.0f, 0.01f);
    EXPECT_NEAR(ring.Center().y, 200.0f, 0.01f);
    s.f.Release({300, 200});
    EXPECT_FALSE(s.joystick->inUse());
    EXPECT_FALSE(s.RingShows());
    EXPECT_EQ(s.joystick->value(), Vec2{});
}

TEST(OnScreenJoystick, TheHandleFollowsTheFingerButNeverLeavesItsRing) {
    struct Case {
        Vec2 finger;  // from the press point, in pixels
        Vec2 handle;  // where the handle ends up, from the centre
        Vec2 value;
    };
    const Case cases[] = {
        {{45, 0}, {45, 0}, {0.5f, 0}},  // inside: exactly under the finger
        {{0, -60}, {0, -60}, {0, -2.0f / 3.0f}},
        {{400, 0}, {90, 0}, {1, 0}},              // far out: on the ring, toward the finger
        {{-300, 400}, {-54, 72}, {-0.6f, 0.8f}},  // 3-4-5: on the ring along the diagonal
        {{5, 5}, {0, 0}, {0, 0}},                 // inside the dead zone: no push at all
        {{90, 0}, {90, 0}, {1, 0}},               // on the ring itself
    };
    for (const Case& c : cases) {
        JoystickScene s;
        const Vec2 centre{640, 360};
        s.f.Press(centre);
        s.f.Move(centre + c.finger);
        const Vec2 handle = s.joystick->handleScreenPoint() - centre;
        EXPECT_NEAR(handle.x, c.handle.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(handle.y, c.handle.y, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_LE(handle.Length(), 90.0f + 1e-3f);
        EXPECT_NEAR(s.joystick->value().x, c.value.x, 1e-4f);
        EXPECT_NEAR(s.joystick->value().y, c.value.y, 1e-4f);
        // The drawn handle is where the joystick says it is.
        const engine::Rect knob = s.joystick->handle->screenRect();
        EXPECT_NEAR(knob.Center().x, centre.x + c.handle.x, 0.01f);
        EXPECT_NEAR(knob.Center().y, centre.y + c.handle.y, 0.01f);
    }
}

TEST(OnScreenJoystick, TheRingKeepsItsRadiusOnALargerScreen) {
    uitest::UiFixture f(2560, 1440);
    auto& canvas = f.MakeCanvas("Controls");
    auto& joystick = engine::MakeOnScreenJoystick(f.host, canvas.transform());
    f.Frame();
    f.Press({1000, 700});
    f.Move({1000, 1400});
    // Twice the reference size: the ring is twice as wide in pixels.
    EXPECT_NEAR((joystick.handleScreenPoint() - Vec2{1000, 700}).Length(), 180.0f, 1e-2f);
}

TEST(OnScreenJoystick, APressOnAnotherControlDoesNotStartIt) {
    JoystickScene s;
    auto& image = s.f.MakeImage("Jump", *s.canvas, {0, 0}, {100, 100});
    image.gameObject().AddComponent<engine::Button>();
    s.f.Press({640, 360});
    EXPECT_FALSE(s.joystick->inUse());
    EXPECT_FALSE(s.RingShows());
    s.f.Release({640, 360});
    s.f.Press({100, 100});
    EXPECT_TRUE(s.joystick->inUse());
}

TEST(OnScreenJoystick, SwitchedOffWhileHeldItLetsGo) {
    JoystickScene s;
    s.f.Press({200, 200});
    s.f.Move({260, 200});
    s.joystick->gameObject().SetActive(false);
    EXPECT_FALSE(s.joystick->inUse());
    EXPECT_EQ(s.joystick->value(), Vec2{});
    s.joystick->gameObject().SetActive(true);
    s.f.Frame();
    EXPECT_FALSE(s.RingShows()) << "the finger still held does not bring it back";
}

TEST(OnScreenJoystick, DrawnBesideTheFingerAwayFromWhatItSteersAndStillReadFromThePress) {
    struct Case {
        const char* what;
        Vec2 press;
        std::optional<Vec2> avoid;
        Vec2 drawn;  // the ring's centre on screen
    };
    // 140 across and 140 down from the finger, the ring 90 around: 1280 x 720, a pixel a unit.
    const Case cases[] = {
        {"fighter on the left: below right", {640, 360}, Vec2{400, 360}, {780, 220}},
        {"fighter on the right: below left", {640, 360}, Vec2{900, 300}, {500, 220}},
        {"nothing to avoid: below right", {640, 360}, std::nullopt, {780, 220}},
        {"near the bottom: above instead", {640, 100}, Vec2{400, 100}, {780, 240}},
        {"near the right edge: the near side", {1200, 360}, Vec2{900, 360}, {1060, 220}},
        {"in a bottom right corner", {1240, 40}, Vec2{1000, 300}, {1100, 180}},
    };
    for (const Case& c : cases) {
        JoystickScene s;
        s.joystick->drawOffset = {140, -140};
        s.joystick->avoidScreenPoint = c.avoid;
        s.f.Press(c.press);
        s.f.Move(c.press + Vec2{45, 0});
        EXPECT_EQ(s.joystick->drawnCentreScreenPoint(), c.drawn) << c.what;
        const engine::Rect ring = s.joystick->background->screenRect();
        EXPECT_NEAR(ring.Center().x, c.drawn.x, 0.01f) << c.what;
        EXPECT_NEAR(ring.Center().y, c.drawn.y, 0.01f) << c.what;
        EXPECT_GE(ring.x, -0.01f) << c.what;
        EXPECT_GE(ring.y, -0.01f) << c.what;
        EXPECT_LE(ring.x + ring.width, 1280.01f) << c.what;
        EXPECT_LE(ring.y + ring.height, 720.01f) << c.what;
        // The drawn handle moves with the finger inside the drawn ring...
        const engine::Rect knob = s.joystick->handle->screenRect();
        EXPECT_NEAR(knob.Center().x, c.drawn.x + 45, 0.01f) << c.what;
        EXPECT_NEAR(knob.Center().y, c.drawn.y, 0.01f) << c.what;
        // ...while the push and the handle point are read from the press, as before.
        EXPECT_NEAR(s.joystick->value().x, 0.5f, 1e-4f) << c.what;
        EXPECT_EQ(s.joystick->centreScreenPoint(), c.press) << c.what;
        EXPECT_EQ(s.joystick->handleScreenPoint(), (c.press + Vec2{45, 0})) << c.what;
    }
}

TEST(OnScreenJoystick, TheDrawnRingStaysPutWhileHeldEvenIfWhatItAvoidsMoves) {
    JoystickScene s;
    s.joystick->drawOffset = {140, -140};
    s.joystick->avoidScreenPoint = Vec2{400, 360};
    s.f.Press({640, 360});
    s.joystick->avoidScreenPoint = Vec2{900, 360};
    s.f.Move({700, 400});
    EXPECT_EQ(s.joystick->drawnCentreScreenPoint(), (Vec2{780, 220}));
}

}  // namespace
