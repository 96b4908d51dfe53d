/*
 * Checks when animation events reach the components of an animated object: in which frame, in what
 * order and how often. The tests build a clip with timed events, add it to the fixture's animator
 * as a state, play it and step the host, then compare what the message log recorded. Frames last
 * 1/8 s unless a test passes its own length, so the expected frame numbers can be worked out by
 * hand. Several tests hook the log's callback to change the animator while its events are still
 * being sent.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace {

using Entry = test::MessageLog::Entry;

// Turns the log into pairs of message and frame number, since Entry has no comparison of its own
// and pairs compare and print without further code.
std::vector<std::pair<std::string, int64_t>> Fired(const test::MessageLog& log) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const Entry& e : log.entries) out.emplace_back(e.message, e.frame);
    return out;
}

using Timeline = std::vector<std::pair<std::string, int64_t>>;

// An event fires in the frame whose end reaches its time: 0.3 / 0.125 is 2.4, so the third frame.
// The clip takes its length from the last event, one second here, and the eight frames after it
// must add nothing.
TEST(AnimationEvents, EachFiresOnceInTheFrameThatPassesItsTime) {
    test::AnimationWorld w;
    auto clip = test::Clip("Wave");
    clip->AddEvent(0.0f, "Begin").AddEvent(0.3f, "Middle").AddEvent(1.0f, "End");
    w.animator.AddState("Wave", clip);
    w.animator.Play("Wave");
    w.Step(16);  // twice the clip
    // Frames of 1/8 s: 0 lies in the first, 0.3 in the third, 1.0 ends the eighth.
    EXPECT_EQ(Fired(w.log), (Timeline{{"Begin", 1}, {"Middle", 3}, {"End", 8}}));
}

// Half also shows that landing exactly on an event counts as passing it: frame 4 ends at 0.5, and
// frame 20 ends at 2.5, the last moment stepped.
TEST(AnimationEvents, LoopingClipFiresEveryEventOncePerPassAcrossTheWrap) {
    test::AnimationWorld w;
    auto clip = test::Clip("Walk", true);
    clip->AddEvent(0.0f, "Start").AddEvent(0.5f, "Half").AddEvent(1.0f, "End");
    w.animator.AddState("Walk", clip);
    w.animator.Play("Walk");
    w.Step(20);  // 2.5 passes
    // The end of one pass and the start of the next are one moment: both fire, in that order.
    EXPECT_EQ(Fired(w.log), (Timeline{{"Start", 1},
                                      {"Half", 4},
                                      {"End", 8},
                                      {"Start", 8},
                                      {"Half", 12},
                                      {"End", 16},
                                      {"Start", 16},
                                      {"Half", 20}}));
}

TEST(AnimationEvents, OneLongFrameFiresEverySkippedEventOncePerPassInOrder) {
    test::AnimationWorld w;
    auto loop = test::Clip("Loop", true);
    // SetLength is needed because the last event would otherwise end the clip at 0.6 and the
    // passes would be shorter than a second.
    loop->AddEvent(0.2f, "A").AddEvent(0.6f, "B").SetLength(1.0f);
    w.animator.AddState("Loop", loop);
    w.animator.Play("Loop");
    // The events due up to 2.5 lie at 0.2, 0.6, 1.2, 1.6 and 2.2; the next is B at 2.6. The
    // fixture raises the limit on a frame's length, so the 2.5 s are not cut.
    w.Step(1, 2.5f);  // passes 0, 1 and half of 2
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    w.Step(1, 0.05f);  // 2.55: nothing
    EXPECT_EQ(w.log.entries.size(), 5u);
    w.Step(1, 0.1f);  // 2.65 passes B of the third pass
    EXPECT_EQ(w.log.Messages().back(), "B");
    EXPECT_EQ(w.log.entries.size(), 6u);
}

TEST(AnimationEvents, OneLongFramePastTheEndOfAClipThatDoesNotLoopFiresEachOnce) {
    test::AnimationWorld w;
    auto clip = test::Clip("Jump");
    clip->AddEvent(0.2f, "Crouch").AddEvent(0.4f, "Leap").AddEvent(0.6f, "Land");
    w.animator.AddState("Jump", clip);
    w.animator.Play("Jump");
    w.Step(1, 5.0f);
    // Four more frames on the finished clip, to show that its events are not sent again while it
    // holds its end.
    w.Step(4);
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"Crouch", "Leap", "Land"}));
    EXPECT_TRUE(w.animator.GetCurrentStateInfo().finished);
}

// Caps how many events one huge frame may send while the clip's time still advances in full, so
// the blink stays in step afterwards.
TEST(AnimationEvents, AStallSendsTheLastFewPassesOnlyAndKeepsThePhase) {
    test::AnimationWorld w;
    w.animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    auto clip = test::Clip("Blink", true);
    clip->AddEvent(0.5f, "Blink").SetLength(1.0f);
    w.animator.AddState("Blink", clip);
    w.animator.Play("Blink");
    w.Step(1, 100.75f);  // 101 events due
    // Events lie at 0.5, 1.5 and so on up to 100.5. Four are sent and the other 97 are dropped,
    // not queued: the next five frames add none.
    EXPECT_EQ(w.log.entries.size(), 4u);
    EXPECT_FLOAT_EQ(w.animator.GetCurrentStateInfo().normalizedTime, 100.75f);
    w.Step(5);  // to 101.375
    EXPECT_EQ(w.log.entries.size(), 4u);
    w.Step(1);  // 101.5 passes
    EXPECT_EQ(w.log.entries.size(), 5u);
    // The newest entry carries the current frame number, so it was sent in this step and is no
    // leftover of the stall.
    EXPECT_EQ(w.log.entries.back().frame, w.host.time.frameCount);
}

TEST(AnimationEvents, TheNamedMethodReachesEveryComponentOfTheAnimatedObjectOnly) {
    test::AnimationWorld w;
    // One log beside the first on the fighter and one on a child that sits under it. The message
    // must reach both on the fighter and must not travel down to the hand.
    auto& second = w.fighter.AddComponent<test::MessageLog>();
    auto& onPart = w.hand.AddComponent<test::MessageLog>();
    auto clip = test::Clip("Jump Left");
    clip->AddEvent(0.1f, "JumpLeftAnimationEvent");
    w.animator.AddState("Jump Left", clip);
    w.animator.Play("Jump Left");
    w.Step(2);
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"JumpLeftAnimationEvent"}));
    EXPECT_EQ(second.Messages(), (std::vector<std::string>{"JumpLeftAnimationEvent"}));
    EXPECT_TRUE(onPart.entries.empty());
}

TEST(AnimationEvents, PlayingAgainRestartsThePassAndItsStartEvent) {
    test::AnimationWorld w;
    auto clip = test::Clip("Shot");
    clip->AddEvent(0.0f, "Fire").AddEvent(0.5f, "Eject").SetLength(1.0f);
    w.animator.AddState("Shot", clip);
    w.animator.Play("Shot");
    w.Step(5);  // past Eject
    // Playing the state that is already current is a restart, so the event at time 0 is due again.
    // Five frames are 0.625 s, enough to pass Eject at 0.5 both times.
    w.animator.Play("Shot");
    w.Step(5);
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"Fire", "Eject", "Fire", "Eject"}));
}

TEST(AnimationEvents, AHandlerThatPlaysAnotherStateStopsTheRestOfThePass) {
    test::AnimationWorld w;
    auto jump = test::Clip("Jump");
    jump->AddEvent(0.2f, "Leap").AddEvent(0.3f, "TooLate");
    auto idle = test::Clip("Idle", true);
    // Its only event is at 0, so without a set length this looping clip would have none.
    idle->AddEvent(0.0f, "IdleStart").SetLength(1.0f);
    w.animator.AddState("Jump", jump);
    w.animator.AddState("Idle", idle);
    // Runs in the middle of sending Jump's events. Once it has switched states, the events still
    // waiting belong to a state that is no longer current and must be dropped.
    w.log.onMessage = [&](std::string_view m) {
        if (m == "Leap") w.animator.Play("Idle");
    };
    w.animator.Play("Jump");
    w.Step(1, 0.5f);  // both Jump events lie in this frame
    w.Step(1);
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"Leap", "IdleStart"}));
    EXPECT_EQ(w.animator.GetCurrentStateInfo().name, "Idle");
}

TEST(AnimationEvents, AHandlerThatSwitchesTheAnimatorOffStopsTheRest) {
    test::AnimationWorld w;
    auto clip = test::Clip("Jump");
    clip->AddEvent(0.2f, "Leap").AddEvent(0.3f, "TooLate");
    // The keys make the clip one second long and give the body a visible place: x equals the time,
    // so 0.5 after the half-second frame.
    clip->SetLocalPosition("Body", {{0.0f, {0, 0}}, {1.0f, {1, 0}}});
    w.animator.AddState("Jump", clip);
    w.log.onMessage = [&](std::string_view m) {
        if (m == "Leap") w.animator.SetEnabled(false);  // the character goes limp
    };
    w.animator.Play("Jump");
    w.Step(1, 0.5f);
    // A copy, so the later comparison is with the place at the moment of switching off and not
    // with wherever the body is by then.
    const engine::Vec2 limp = w.body.transform().localPosition();
    w.Step(8);
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"Leap"}));
    EXPECT_EQ(w.body.transform().localPosition(), limp);
    EXPECT_FLOAT_EQ(limp.x, 0.5f);  // the pose of the frame stands, written before the event
}

TEST(AnimationEvents, NoEventsWhileTheAnimatorIsOffOrTheGameIsPaused) {
    test::AnimationWorld w;
    auto clip = test::Clip("Loop", true);
    clip->AddEvent(0.5f, "Tick").SetLength(1.0f);
    w.animator.AddState("Loop", clip);
    w.animator.Play("Loop");
    w.host.time.timeScale = 0.0f;
    w.Step(16);
    EXPECT_TRUE(w.log.entries.empty());
    w.host.time.timeScale = 1.0f;
    w.animator.SetEnabled(false);
    w.Step(16);
    EXPECT_TRUE(w.log.entries.empty());
    w.animator.SetEnabled(true);
    // Four frames are exactly 0.5 s, so a single Tick here also shows that the clip was still at
    // 0: neither the paused frames nor those with the animator off had moved it on.
    w.Step(4);
    EXPECT_EQ(w.log.Messages(), (std::vector<std::string>{"Tick"}));
}

}  // namespace
