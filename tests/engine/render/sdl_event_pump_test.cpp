/*
 * Feeds hand-built SDL events to the event pump and checks what reaches the host: keys, pointer,
 * text, screen size, pause calls and the quit request. Input tests send events, call NextFrame and
 * then query host.input, since that is when the events show as pressed, held or released. Pause,
 * quit and size changes are checked straight after sending, without a new frame.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/host.hpp"
#include "engine/render/sdl_event_pump.hpp"

namespace {

using engine::Key;
using engine::Vec2;

SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event MouseButton(int x, int y, bool down, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
    return e;
}

// Here x and y are fractions of the window from 0 to 1 with y running down, as SDL reports
// touches, unlike the window units MouseButton takes.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 kind, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

struct PauseRecorder : engine::Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Gives each test a new host and pump, so no held key or pause carries over. The first pair passed
// to SetSizes is in pixels and the second in window units; they are equal here, so one unit is one
// pixel until a test sets other sizes.
struct PumpFixture : testing::Test {
    engine::Host host;
    engine::SdlEventPump pump;
    void SetUp() override {
        pump.SetSizes(1280, 720, 1280, 720);
        host.screen.width = 1280;
        host.screen.height = 720;
    }
    void Send(const SDL_Event& e) { pump.Handle(e, host); }
    void NextFrame() { host.input.BeginFrame(); }
};

// Several scancodes may share one key: keypad digits count as digits and the back button as
// Escape. A scancode without a mapping, such as Caps Lock, gives Key::None.
TEST_F(PumpFixture, KeysMapByPositionAndRepeatsAreIgnored) {
    const std::pair<SDL_Scancode, Key> table[] = {{SDL_SCANCODE_A, Key::A},
                                                  {SDL_SCANCODE_Z, Key::Z},
                                                  {SDL_SCANCODE_0, Key::Num0},
                                                  {SDL_SCANCODE_9, Key::Num9},
                                                  {SDL_SCANCODE_KP_5, Key::Num5},
                                                  {SDL_SCANCODE_F12, Key::F12},
                                                  {SDL_SCANCODE_ESCAPE, Key::Escape},
                                                  {SDL_SCANCODE_AC_BACK, Key::Escape},
                                                  {SDL_SCANCODE_KP_ENTER, Key::Return},
                                                  {SDL_SCANCODE_RCTRL, Key::RightControl},
                                                  {SDL_SCANCODE_CAPSLOCK, Key::None}};
    for (const auto& [code, key] : table)
        EXPECT_EQ(engine::SdlEventPump::KeyFor(code), key) << code;

    Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    NextFrame();
    EXPECT_TRUE(host.input.GetKeyDown(Key::Space));
    // A repeat must not count as a new press, yet the key has to stay held.
    Send(KeyEvent(SDL_SCANCODE_SPACE, true, true));
    NextFrame();
    EXPECT_FALSE(host.input.GetKeyDown(Key::Space));
    EXPECT_TRUE(host.input.GetKey(Key::Space));
    Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    NextFrame();
    EXPECT_TRUE(host.input.GetKeyUp(Key::Space));
}

TEST_F(PumpFixture, MouseYIsFlippedAndScaledToPixels) {
    pump.SetSizes(2560, 1440, 1280, 720);  // a high-density display
    Send(MouseButton(100, 20, true));
    NextFrame();
    EXPECT_TRUE(host.input.pointerPressed());
    // There are two pixels per window unit, and the middle of the unit is taken: x = (100 + 0.5) *
    // 2 = 201. Counted from the bottom, y = 1440 - (20 + 0.5) * 2 = 1399.
    EXPECT_NEAR(host.input.pointerPosition().x, 201.0f, 0.01f);
    EXPECT_NEAR(host.input.pointerPosition().y, 1440.0f - 41.0f, 0.01f);
    // Right button and touch-made mouse events are not the pointer.
    Send(MouseButton(5, 5, false, 0, SDL_BUTTON_RIGHT));
    Send(MouseButton(5, 5, false, SDL_TOUCH_MOUSEID));
    NextFrame();
    // Both events above are releases, so a pointer that is still held shows that neither was
    // taken.
    EXPECT_TRUE(host.input.pointerHeld());
    Send(MouseButton(100, 20, false));
    NextFrame();
    EXPECT_TRUE(host.input.pointerReleased());
}

TEST_F(PumpFixture, FirstFingerIsThePointerInNormalizedCoordinates) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger is ignored
    NextFrame();
    EXPECT_TRUE(host.input.pointerPressed());
    // x is 0.25 * 1280 = 320, and y is flipped: (1 - 0.75) * 720 = 180.
    EXPECT_NEAR(host.input.pointerPosition().x, 320.0f, 0.01f);
    EXPECT_NEAR(host.input.pointerPosition().y, 180.0f, 0.01f);
    Send(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f));
    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    NextFrame();
    EXPECT_NEAR(host.input.pointerPosition().x, 640.0f, 0.01f);
    // Only the finger that began the press can end it.
    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.1f));
    NextFrame();
    EXPECT_TRUE(host.input.pointerHeld());
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    NextFrame();
    EXPECT_TRUE(host.input.pointerReleased());
}

TEST_F(PumpFixture, PauseResumeAndQuit) {
    auto& recorder = host.CreateObject("r").AddComponent<PauseRecorder>();
    host.Frame(1.0 / 60);  // pause calls go to started components
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Send(background);  // already paused: no second call
    // This restore ends the pause although no foreground event answers the background one; the
    // second restore adds no call.
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(host.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(host.quitRequested());
}

// Minimised or hidden, in any order: one pause, and one resume once the window is back.
TEST_F(PumpFixture, HiddenOrMinimizedPausesUntilBothAreOver) {
    auto& recorder = host.CreateObject("r").AddComponent<PauseRecorder>();
    host.Frame(1.0 / 60);
    Send(WindowEvent(SDL_WINDOWEVENT_SHOWN));  // the first show is no resume
    EXPECT_TRUE(recorder.calls.empty());
    Send(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(pump.paused());
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Hidden and minimised are separate states, each ended by its own event, SHOWN or RESTORED, so
    // the pause lasts until the later of the two.
    Send(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_TRUE(pump.paused()) << "shown but still minimised";
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(pump.paused());
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Send(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(pump.paused()) << "restored but still hidden";
    Send(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(pump.paused());
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PumpFixture, LosingFocusReleasesHeldKeysAndPointer) {
    Send(KeyEvent(SDL_SCANCODE_D, true));
    Send(MouseButton(10, 10, true));
    NextFrame();
    // No key-up or button-up is sent, so both releases have to come from the pump's handling of
    // the focus loss.
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    NextFrame();
    EXPECT_TRUE(host.input.GetKeyUp(Key::D));
    EXPECT_TRUE(host.input.pointerReleased());
}

TEST_F(PumpFixture, SizeChangesReachTheScreen) {
    pump.SetSizes(2560, 1440, 1280, 720);
    // The event carries window units; the 2:1 ratio from SetSizes turns 360x640 into 720x1280
    // pixels.
    SDL_Event e = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 360, 640);
    EXPECT_TRUE(pump.Handle(e, host));
    EXPECT_EQ(host.screen.width, 720);
    EXPECT_EQ(host.screen.height, 1280);
    EXPECT_TRUE(host.screen.isPortrait());
    // Text typed arrives as UTF-8.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The letter is two bytes in UTF-8 plus the terminator, which fits SDL's fixed text array.
    std::strcpy(text.text.text, "Ж");
    Send(text);
    NextFrame();
    EXPECT_EQ(host.input.textThisFrame(), "Ж");
}

}  // namespace
