#include "app/frame_pacing.hpp"

#include <gtest/gtest.h>

namespace {

using Brawlmere::FramePacingState;
using Brawlmere::FrameWaitKind;

// How the windowed loop waits: a fight at the display's rate (vsync) or the target frame rate
// (a sleep); a still screen without input waits on events at a few frames a second.
TEST(FramePacing, WaitFollowsVsyncTargetAndStillness) {
    constexpr double kFrame = 1.0 / 60;
    constexpr int kQuiet = Brawlmere::kQuietFramesBeforeIdle;
    struct Case {
        const char* name;
        FramePacingState state;
        FrameWaitKind kind;
        double seconds;
    };
    const Case cases[] = {
        {"fight, vsync", {0.004, kFrame, true, true, 0, true}, FrameWaitKind::None, 0.0},
        {"fight, no vsync",
         {0.004, kFrame, false, true, 0, true},
         FrameWaitKind::Sleep,
         kFrame - 0.004},
        {"a long frame sleeps not",
         {0.030, kFrame, false, true, 0, true},
         FrameWaitKind::Sleep,
         0.0},
        {"unchanged, not yet still",
         {0.004, kFrame, true, false, kQuiet - 1, true},
         FrameWaitKind::Sleep,
         kFrame - 0.004},
        {"paused and quiet",
         {0.004, kFrame, true, false, kQuiet, true},
         FrameWaitKind::Events,
         Brawlmere::kIdleFrameSeconds - 0.004},
        {"quiet, no vsync",
         {0.004, kFrame, false, false, kQuiet + 50, true},
         FrameWaitKind::Events,
         Brawlmere::kIdleFrameSeconds - 0.004},
        {"input came: counted from zero",
         {0.004, kFrame, true, false, 0, true},
         FrameWaitKind::Sleep,
         kFrame - 0.004},
        {"fixed frame time never idles",
         {0.004, kFrame, true, false, kQuiet + 50, false},
         FrameWaitKind::Sleep,
         kFrame - 0.004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Brawlmere::FrameWait wait = Brawlmere::NextFrameWait(c.state);
        EXPECT_EQ(wait.kind, c.kind);
        EXPECT_NEAR(wait.seconds, c.seconds, 1e-9);
    }
}

// Vsync is trusted only while presented frames come about as far apart as the display refreshes.
TEST(FramePacing, VsyncHoldsOnlyAtTheDisplaysRate) {
    struct Case {
        double typical;
        int refresh;
        bool holds;
    };
    const Case cases[] = {
        {1.0 / 60, 60, true}, {1.0 / 144, 144, true}, {1.0 / 64, 0, true},
        {0.001, 60, false},   {0.002, 0, false},      {1.0 / 144, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typical << " s at " << c.refresh << " Hz");
        EXPECT_EQ(Brawlmere::VsyncHolds(c.typical, c.refresh, 1.0 / 60), c.holds);
    }
}

}  // namespace
